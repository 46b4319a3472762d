/*
 * Checks the drawn widgets against exact characters and attributes on page 0: the key-hint line,
 * the input box, the wrong-input box and the window frame. Tests of widgets that wait for a key
 * queue it first, then let the widget run to its end and read the page it leaves behind. An
 * attribute holds the background in its high hex digit and the foreground in the low one, so 0x75
 * is colour 5 on colour 7. Cells just outside a box are read as well, to catch drawing that spills
 * over.
 */
#include "console/widgets.h"

#include <gtest/gtest.h>

#include "console/strings.h"
#include "support/scripted_console.h"

namespace korvela {
namespace {

using testing::rowText;

class Widgets : public testing::ScriptedConsole {};

// A key-hint line as the user reads it, with the colour of every column: k key, t text.
struct StatusLineCase {
  StatusLineKind kind;
  std::string text;
  std::string colours;
};

// Expands runs into one letter per column: {3, 'k'}, {2, 't'} gives "kkktt". The runs follow the
// pieces of the text, so a changed wording needs its run changed too.
std::string spans(std::initializer_list<std::pair<int, char>> runs) {
  std::string s;
  for (auto [n, c] : runs)
    s += std::string(static_cast<std::size_t>(n), c);
  return s;
}

TEST_F(Widgets, StatusLinesCellByCell) {
  // The texts are compared byte for byte, and some words hold a Latin p among their Cyrillic
  // letters, as in "выбоp"; retyping them in pure Cyrillic makes the comparison fail.
  const StatusLineCase cases[] = {
      {StatusLineKind::result,
       joined({"\x1b/\x1a", "-влево/впpаво"_cp, " \x18/\x19", "-выбоp"_cp, " Esc/F10", "-выход"_cp,
               " F1-Help F2", "-гасить"_cp, " F3", "-калькул."_cp, " F9", "-печать"_cp}),
       spans({{3, 'k'}, {13, 't'}, {1, 't'}, {3, 'k'}, {6, 't'}, {1, 't'}, {7, 'k'},
              {6, 't'}, {1, 't'},  {2, 'k'}, {5, 't'}, {1, 't'}, {2, 'k'}, {7, 't'},
              {1, 't'}, {2, 'k'},  {9, 't'}, {1, 't'}, {2, 'k'}, {7, 't'}})},
      {StatusLineKind::input,
       joined({"F1-Help  F2", "-гашение экpана"_cp, "  F3", "-калькулятоp"_cp, "  Enter",
               "-ввод"_cp, "  F10", "-выход назад"_cp, std::string(9, ' ')}),
       spans({{2, 'k'},
              {5, 't'},
              {2, 't'},
              {2, 'k'},
              {15, 't'},
              {2, 't'},
              {2, 'k'},
              {12, 't'},
              {2, 't'},
              {5, 'k'},
              {5, 't'},
              {2, 't'},
              {3, 'k'},
              {12, 't'},
              {9, 't'}})},
      {StatusLineKind::help,
       joined({"\x18/\x19/Home/End/PgUp/PgDn", "-движ.по тексту"_cp, " Esc/F10", "-выход"_cp, " F2",
               "-гас.экpан"_cp, " F3", "-калькулятоp"_cp, " "}),
       spans({{22, 'k'},
              {15, 't'},
              {1, 't'},
              {7, 'k'},
              {6, 't'},
              {1, 't'},
              {2, 'k'},
              {10, 't'},
              {1, 't'},
              {2, 'k'},
              {12, 't'},
              {1, 't'}})},
  };
  for (const auto& c : cases) {
    // After _cp each character is one byte, so the size counts columns. A wrong count in the table
    // stops here, before the colours are indexed up to column 80.
    ASSERT_EQ(c.text.size(), 80u);
    ASSERT_EQ(c.colours.size(), 80u);
    resetConsole();
    // Filling column 80 of row 25 is what could scroll the page. The marker in row 3 would then
    // move up to row 2 and the check at its old place would fail.
    moveCursor(3, 5);
    writeText("above");
    drawStatusLine(c.kind);
    EXPECT_EQ(rowText(25), c.text);
    for (int col = 1; col <= 80; ++col) {
      // Keys yellow on blue, texts and blanks cyan on blue.
      const int expected = c.colours[static_cast<std::size_t>(col - 1)] == 'k' ? 0x1E : 0x13;
      ASSERT_EQ(testing::attributeAt(25, col), expected)
          << static_cast<int>(c.kind) << " col " << col;
    }
    EXPECT_EQ(rowText(3, 5, 9), "above") << "nothing scrolled";
    EXPECT_EQ(testing::attributeAt(24, 1), 0x07);
  }
}

TEST_F(Widgets, InputBoxFrameShadowsPromptAndAnswer) {
  // Gives the page a colour no widget here uses, so untouched cells can be told apart. The
  // background 13 shows up as 5, its low three bits, hence 0x51 and not 0xD1.
  setColour(1, 13);
  clearScreen();
  term.type("42").character(keyEnter);
  std::string answer;
  // The box is 31 columns by 3 rows with its corner at row 5, column 10, so it covers rows 5 to 7
  // and columns 10 to 40. The shadow is drawn one cell beyond, in column 41 and row 8.
  InputBox(7, 5, 3, 5, 10, 31, 3, "Сколько всего капельниц? "_cp, answer);
  EXPECT_EQ(answer, "42");

  const char bar = "═"_cp[0], block = "█"_cp[0];
  EXPECT_EQ(rowText(5, 10, 40), joined({"╔"_cp, repeatedCharacter(29, bar), "╗"_cp}));
  EXPECT_EQ(rowText(6, 10, 10), "║"_cp);
  // The prompt is 25 characters with its trailing blank and fills columns 12 to 36, so the echoed
  // answer stands in 37 and 38.
  EXPECT_EQ(rowText(6, 12, 38), joined({"Сколько всего капельниц? "_cp, "42"}));
  EXPECT_EQ(rowText(7, 10, 40), joined({"╚"_cp, repeatedCharacter(29, bar), "╝"_cp}));
  EXPECT_EQ(rowText(6, 41, 41), std::string(1, block));
  EXPECT_EQ(rowText(7, 41, 41), std::string(1, block));
  EXPECT_EQ(rowText(8, 11, 41), repeatedCharacter(31, block));
  EXPECT_EQ(rowText(8, 10, 10), " ") << "the bottom shadow starts one column in";
  EXPECT_EQ(rowText(5, 41, 41), " ") << "beside the top border stays untouched";
  EXPECT_EQ(testing::attributeAt(5, 41), 0x51);
  EXPECT_EQ(testing::attributeAt(5, 10), 0x75);  // magenta frame on light grey
  EXPECT_EQ(testing::attributeAt(6, 11), 0x75);
  EXPECT_EQ(testing::attributeAt(6, 12), 0x30);  // prompt black on cyan
  EXPECT_EQ(testing::attributeAt(6, 37), 0x30);  // the answer's echo too
  EXPECT_EQ(testing::attributeAt(6, 41), 0x30);  // shadows black
  EXPECT_EQ(testing::attributeAt(8, 41), 0x30);
  EXPECT_EQ(rowText(25, 1, 7), "F1-Help");
}

TEST_F(Widgets, WrongInputBoxWithItsFourTones) {
  setColour(1, 13);
  clearScreen();
  term.character('x');
  showWrongInput();
  EXPECT_EQ(lastKey, "x");
  const char bar = "═"_cp[0];
  EXPECT_EQ(rowText(11, 19, 62), joined({" ╔"_cp, repeatedCharacter(40, bar), "╗ "_cp}));
  // The inner width is 40. This 12-character text has 13 blanks before it and 15 after, one column
  // left of centre, while the 24-character line below is centred exactly.
  EXPECT_EQ(rowText(12, 19, 62), joined({" ║"_cp, std::string(13, ' '), "Неправильно!"_cp,
                                         std::string(15, ' '), "║ "_cp}));
  EXPECT_EQ(rowText(13, 19, 62),
            joined({" ║"_cp, std::string(8, ' '), "Попробуем ввести заново!"_cp,
                    std::string(8, ' '), "║ "_cp}));
  EXPECT_EQ(rowText(14, 19, 62), " ║ Когда прочтете, нажмите любую клавишу! ║ "_cp);
  EXPECT_EQ(rowText(15, 19, 62), joined({" ╚"_cp, repeatedCharacter(40, bar), "╝ "_cp}));
  for (int r = 11; r <= 15; ++r) {
    for (int c = 19; c <= 62; ++c)
      ASSERT_EQ(testing::attributeAt(r, c), 0x4E) << r << "," << c;
    // Columns 18 and 63 still have the page's colour, so this box, unlike the input box, casts no
    // shadow beside it.
    EXPECT_EQ(testing::attributeAt(r, 18), 0x51);
    EXPECT_EQ(testing::attributeAt(r, 63), 0x51);
  }
  const auto& tones = term.tones();
  // The count must hold before the loop indexes four tones. Each should last about 0.11 s and
  // start no earlier than the one before it ends; a gap between them is accepted.
  ASSERT_EQ(tones.size(), 4u);
  const int frequencies[] = {400, 100, 200, 400};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(tones[i].frequency, frequencies[i]);
    EXPECT_NEAR(std::chrono::duration<double>(tones[i].duration).count(), 2 / 18.2, 1e-6);
    if (i > 0) {
      EXPECT_GE(tones[i].start, tones[i - 1].start + tones[i - 1].duration);
    }
  }
}

TEST_F(Widgets, FrameOfTheWindowGeometryInTheWindowColours) {
  // Row 5, column 4, 73 columns and 17 rows: the frame spans columns 4 to 76 and rows 5 to 21,
  // with 71 cells between its sides.
  windowGeometry = {5, 4, 73, 17};
  drawFrame();
  const char bar = "═"_cp[0];
  EXPECT_EQ(rowText(5, 4, 76), joined({"╔"_cp, repeatedCharacter(71, bar), "╗"_cp}));
  for (int r = 6; r <= 20; ++r)
    EXPECT_EQ(rowText(r, 4, 76), joined({"║"_cp, std::string(71, ' '), "║"_cp})) << r;
  EXPECT_EQ(rowText(21, 4, 76), joined({"╚"_cp, repeatedCharacter(71, bar), "╝"_cp}));
  EXPECT_EQ(testing::attributeAt(13, 40), 0x75);
  EXPECT_EQ(rowText(22, 4, 76), std::string(73, ' '));
  // One column has no room for two sides, as the inner width would be -1, so a Failure is expected
  // instead of a drawing.
  windowGeometry.width = 1;
  EXPECT_THROW(drawFrame(), Failure);
}

}  // namespace
}  // namespace korvela

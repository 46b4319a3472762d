/*
 * Draws the console widgets on a scripted console and checks what lands on the screen page. Status
 * lines are compared column by column against tables of text and colour, while the boxes and the
 * window frame are matched with stored golden screens. Keys are queued before a widget that reads
 * them is called, since it takes its input from that script.
 */
#include "console/widgets.h"

#include <gtest/gtest.h>

#include "console/strings.h"
#include "support/golden_screen.h"
#include "support/scripted_console.h"

namespace korvela {
namespace {

using testing::rowText;

class Widgets : public testing::ScriptedConsole {};

// A key-hint line as the user reads it, with the colour of every column: k key, t text.
struct StatusLineCase {
  StatusLineKind kind;
  // One byte per column, Cyrillic included, so size() counts columns and not UTF-8 bytes.
  std::string text;
  std::string colours;
};

// Run lengths expand in order, so {3, 'k'}, {13, 't'} gives three k and then thirteen t, covering
// columns 1 to 16.
std::string spans(std::initializer_list<std::pair<int, char>> runs) {
  std::string s;
  for (auto [n, c] : runs)
    s += std::string(static_cast<std::size_t>(n), c);
  return s;
}

TEST_F(Widgets, StatusLinesCellByCell) {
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
    // Both tables must fill the row exactly: the loop below indexes colours up to 79, and a
    // miscounted run would shift every column after it.
    ASSERT_EQ(c.text.size(), 80u);
    ASSERT_EQ(c.colours.size(), 80u);
    resetConsole();
    // A marker far from row 25: if filling the last column scrolled the screen, it would move up
    // to row 2 and the check below would miss it.
    moveCursor(3, 5);
    writeText("above");
    drawStatusLine(c.kind);
    EXPECT_EQ(rowText(25), c.text);
    for (int col = 1; col <= 80; ++col) {
      // Keys yellow on blue, texts and blanks cyan on blue.
      const int expected = c.colours[static_cast<std::size_t>(col - 1)] == 'k' ? 0x1E : 0x13;
      // ASSERT ends the test at the first wrong column, as one shifted run could otherwise report
      // dozens of failures.
      ASSERT_EQ(testing::attributeAt(25, col), expected)
          << static_cast<int>(c.kind) << " col " << col;
    }
    EXPECT_EQ(rowText(3, 5, 9), "above") << "nothing scrolled";
    EXPECT_EQ(testing::attributeAt(24, 1), 0x07);
  }
}

TEST_F(Widgets, InputBoxFrameShadowsPromptAndAnswer) {
  setColour(1, 13);
  clearScreen();
  term.type("42").character(keyEnter);
  std::string answer;
  InputBox(7, 5, 3, 5, 10, 31, 3, "Сколько всего капельниц? "_cp, answer);
  EXPECT_EQ(answer, "42");

  // The frame magenta on light grey, the prompt and the echo black on cyan, the shadows black
  // blocks, the input's key hints.
  EXPECT_TRUE(testing::isGoldenScreen(screenPage(0), "input_box"));
}

TEST_F(Widgets, WrongInputBoxWithItsFourTones) {
  setColour(1, 13);
  clearScreen();
  term.character('x');
  showWrongInput();
  EXPECT_EQ(lastKey, "x");
  EXPECT_TRUE(testing::isGoldenScreen(screenPage(0), "wrong_input_box"));  // yellow on red
  const auto& tones = term.tones();
  // Must hold before the loop, which indexes four tones.
  ASSERT_EQ(tones.size(), 4u);
  const int frequencies[] = {400, 100, 200, 400};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(tones[i].frequency, frequencies[i]);
    // 2 / 18.2 is about 0.11 seconds for each tone.
    EXPECT_NEAR(std::chrono::duration<double>(tones[i].duration).count(), 2 / 18.2, 1e-6);
    // The first tone has no predecessor. Later ones may leave a gap but must not overlap the one
    // before.
    if (i > 0) {
      EXPECT_GE(tones[i].start, tones[i - 1].start + tones[i - 1].duration);
    }
  }
}

TEST_F(Widgets, FrameOfTheWindowGeometryInTheWindowColours) {
  windowGeometry = {5, 4, 73, 17};
  drawFrame();
  EXPECT_TRUE(testing::isGoldenScreen(screenPage(0), "window_frame"));
  // Only the width changes from the geometry just drawn, so the Failure comes from the width of 1.
  windowGeometry.width = 1;
  EXPECT_THROW(drawFrame(), Failure);
}

}  // namespace
}  // namespace korvela

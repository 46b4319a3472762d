/*
 * Checks where text lands on the 25 by 80 screen, when it wraps or scrolls, and which colours its
 * cells take. Writing moves a shared cursor, and column 81 stands for a full row whose wrap is
 * still pending. The tests set the cursor and colours, write, and then read cells, attributes and
 * cursor back. Tables whose cases would disturb each other call resetConsole before each case.
 */
#include <functional>
#include <string>

#include "console/failure.h"
#include "console/keyboard.h"
#include "console/sound.h"
#include "console/text_output.h"
#include "support/scripted_console.h"

namespace korvela {
namespace {

using ConsoleTest = testing::ScriptedConsole;
using testing::at;
using testing::blanks;
using testing::rowText;

class TextPlacement : public ConsoleTest {
 protected:
  // Row r holds 80 times the letter 'A' + r - 1, so a scroll shows as a shifted letter.
  static void letterRows() {
    // Writing 80 letters leaves the row full without wrapping, so even row 25 causes no scroll,
    // and the next moveCursor ends that state. Rows 1 to 25 hold 'A' to 'Y'.
    for (int r = 1; r <= screenRows; ++r) {
      moveCursor(r, 1);
      writeText(std::string(80, static_cast<char>('A' + r - 1)));
    }
  }
  static char letterOf(int row) { return static_cast<char>('A' + row - 1); }
};

// From column 70 there are 11 columns left, so 11 characters stay on row 5 and 12 start on row 6.
// A text longer than a row stays where it is when it starts in column 1: of 100 characters 80 fill
// row 5 and 20 go to row 6, leaving the cursor in column 21.
TEST_F(TextPlacement, FitCheckMovesATextThatWouldNotFitTheRow) {
  struct Case {
    const char* name;
    int column;
    std::string before;  // written first, from `column`
    std::string text;
    CursorPosition textStart;
    CursorPosition after;
  };
  const Case cases[] = {
      {"fits the columns left exactly", 70, "", std::string(11, 'x'), at(5, 70), at(5, 81)},
      {"one more than the columns left", 70, "", std::string(12, 'x'), at(6, 1), at(6, 13)},
      {"longer than a row, from column 1", 1, "", std::string(100, 'x'), at(5, 1), at(6, 21)},
      {"after a text that ended in column 80", 76, "12345", "a", at(6, 1), at(6, 2)},
      {"empty text in the row-full state", 76, "12345", "", at(5, 81), at(5, 81)},
      {"empty text mid-row", 40, "", "", at(5, 40), at(5, 40)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetConsole();
    moveCursor(5, c.column);
    writeText(c.before);
    writeText(c.text);
    EXPECT_EQ(cursorPosition(), c.after);
    // An empty text draws nothing, so there is no cell to look at; even a pending wrap stays
    // pending.
    if (c.text.empty()) continue;
    EXPECT_EQ(cellCode(c.textStart.row, c.textStart.column), c.text[0]);
    // A moved text leaves the rest of its first row untouched.
    const int used = c.column + static_cast<int>(c.before.size());
    // `used` is the first column the earlier text left free. At 81 the row has no free columns to
    // compare.
    if (c.textStart.row == 6 && used <= 80) {
      EXPECT_EQ(rowText(5, used), blanks(static_cast<std::size_t>(81 - used)));
    }
  }
}

// writeText would reach row 6 through its fit check anyway, so a picture is written to show the
// pending wrap by itself.
TEST_F(TextPlacement, RowFullStateWrapsOnlyWhenTheNextCharacterIsDrawn) {
  moveCursor(5, 1);
  writeText(std::string(80, 'r'));
  EXPECT_EQ(cursorPosition(), at(5, 81));
  EXPECT_EQ(rowText(6), blanks(80));
  writePicture("##", 5.0f);  // no fit check: the wrap is still made character by character
  EXPECT_EQ(rowText(6, 1, 2), " 5");
  EXPECT_EQ(cursorPosition(), at(6, 3));
}

TEST_F(TextPlacement, EightyBlanksOnRow25ScrollNothingAndMoveCursorClearsRowFull) {
  letterRows();
  moveCursor(25, 1);
  writeText(blanks(80));
  EXPECT_EQ(cursorPosition(), at(25, 81));
  for (int r = 1; r <= 24; ++r)
    EXPECT_EQ(cellCode(r, 1), letterOf(r)) << r;
  EXPECT_EQ(rowText(25), blanks(80));
  moveCursor(25, 80);
  EXPECT_EQ(cursorPosition(), at(25, 80));
  writeText("z");  // no longer row-full: the character lands in column 80
  EXPECT_EQ(cellCode(25, 80), 'z');
  EXPECT_EQ(cellCode(1, 1), 'A');
}

// Column 70 leaves 11 columns for 12 characters. Row 25 takes no part in the scroll, so the text
// goes to the freed row 24.
TEST_F(TextPlacement, TextThatDoesNotFitRow25ScrollsRows1To24AndLandsOnRow24) {
  letterRows();
  setColour(2, 1);
  moveCursor(25, 70);
  writeText("ABCDEFGHIJKL");
  for (int r = 1; r <= 23; ++r)
    EXPECT_EQ(rowText(r), std::string(80, letterOf(r + 1))) << r;
  EXPECT_EQ(rowText(24), "ABCDEFGHIJKL" + blanks(68));
  EXPECT_EQ(testing::attributeAt(24, 80), 0x12);  // the new row is blank in the current colours
  EXPECT_EQ(rowText(25), std::string(80, letterOf(25)));
  // Row 25 was drawn before setColour, and the scroll must not repaint it.
  EXPECT_EQ(testing::attributeAt(25, 1), 0x07);
  EXPECT_EQ(cursorPosition(), at(24, 13));
}

TEST_F(TextPlacement, NewLineScrollsOnlyFromRows24And25) {
  struct Case {
    int row;
    int expectedRow;
    bool scrolls;
  };
  const Case cases[] = {{1, 2, false}, {23, 24, false}, {24, 24, true}, {25, 24, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    resetConsole();
    letterRows();
    moveCursor(c.row, 30);
    newLine();
    EXPECT_EQ(cursorPosition(), at(c.expectedRow, 1));
    EXPECT_EQ(cellCode(1, 1), c.scrolls ? 'B' : 'A');
    // After a scroll the old 'X' is on row 23 and row 24 is blank, while 'Y' stays on row 25.
    EXPECT_EQ(cellCode(24, 1), c.scrolls ? ' ' : 'X');
    EXPECT_EQ(cellCode(25, 1), 'Y');
  }
}

TEST_F(TextPlacement, WriteNumberFitCheckCountsTheTrailingBlank) {
  struct Case {
    int column;
    CursorPosition after;
  };
  // " 52 " takes four columns.
  const Case cases[] = {{77, at(5, 81)}, {78, at(6, 5)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    resetConsole();
    moveCursor(5, c.column);
    writeNumber(std::int16_t{52});
    EXPECT_EQ(cursorPosition(), c.after);
    const auto row = c.after.row;
    // The number ends just before the cursor: 81 - 4 gives column 77 on row 5, and 5 - 4 gives
    // column 1 on row 6.
    const auto from = c.after.column - 4;
    EXPECT_EQ(rowText(row, from, from + 3), " 52 ");
  }
}

// The attribute holds the foreground's low four bits, the background's low three bits shifted left
// by four, and 0x80 for blinking. So 1 on 13 gives 1 + 5 * 16 = 0x51, and 31 on 15 sets all eight
// bits.
TEST_F(TextPlacement, ColourPairReachesTheAttribute) {
  struct Case {
    int foreground;
    int background;
    int attribute;
  };
  const Case cases[] = {
      {7, 0, 0x07},   {14, 12, 0x4E},                 // yellow on red: background 12 shows as 4
      {1, 13, 0x51},  {10, 10, 0x2A}, {17, 0, 0x81},  // foreground 16 and above blinks
      {31, 15, 0xFF},
  };
  for (const auto& c : cases) {
    setColour(c.foreground, c.background);
    moveCursor(3, 3);
    writeText("A");
    EXPECT_EQ(testing::attributeAt(3, 3), c.attribute) << c.foreground << " on " << c.background;
  }
}

TEST_F(TextPlacement, ClearScreenPaintsEveryCellInTheCurrentColours) {
  letterRows();
  setColour(1, 13);
  clearScreen();
  for (int r = 1; r <= screenRows; ++r) {
    for (int c = 1; c <= screenColumns; ++c) {
      ASSERT_EQ(cellCode(r, c), ' ') << r << "," << c;
      ASSERT_EQ(testing::attributeAt(r, c), 0x51) << r << "," << c;
    }
  }
  EXPECT_EQ(cursorPosition(), at(1, 1));
}

TEST_F(TextPlacement, PutCellCodeKeepsTheAttributeAndTheCursor) {
  setColour(14, 1);
  moveCursor(25, 1);
  // The blank gives the cell its colours, 14 on 1 or 0x1E, before putCellCode replaces only the
  // character. Code 27 is stored as a cell like any other, not acted on as an escape.
  writeText(" ");
  putCellCode(25, 1, 27);
  EXPECT_EQ(cellCode(25, 1), 27);
  EXPECT_EQ(testing::attributeAt(25, 1), 0x1E);
  EXPECT_EQ(cursorPosition(), at(25, 2));
}

TEST_F(TextPlacement, CopyPageRoundTripRestoresEveryCellButNotTheCursor) {
  letterRows();
  setColour(14, 4);
  moveCursor(25, 10);
  writeText("hint");
  const ScreenPage saved = screenPage(0);
  copyPage(0, 1);
  // Other colours as well as other text, so the comparison also fails if the copy back leaves out
  // attributes.
  setColour(0, 7);
  clearScreen();
  moveCursor(25, 1);
  writeText("other");
  moveCursor(12, 34);
  copyPage(1, 0);
  EXPECT_EQ(screenPage(0), saved);
  EXPECT_EQ(cursorPosition(), at(12, 34));
}

// Each bad value lies just outside its range. Column 81 is refused here although writing can leave
// the cursor there.
TEST_F(TextPlacement, ArgumentsOutOfRangeRaiseFailure5AndChangeNothing) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"row 0", [] { moveCursor(0, 1); }},
      {"row 26", [] { moveCursor(26, 1); }},
      {"column 0", [] { moveCursor(1, 0); }},
      {"column 81", [] { moveCursor(1, 81); }},
      {"foreground 32", [] { setColour(32, 0); }},
      {"background 16", [] { setColour(0, 16); }},
      {"negative colour", [] { setColour(-1, 0); }},
      {"source page 5", [] { copyPage(5, 0); }},
      {"target page 5", [] { copyPage(0, 5); }},
      {"page -1", [] { copyPage(-1, 0); }},
      {"cell row 26", [] { putCellCode(26, 1, 65); }},
      {"cell column 81", [] { cellCode(1, 81); }},
      {"key 11", [] { bindFunctionKey(11, "x"); }},
      {"key 0", [] { bindFunctionKey(0, "x"); }},
      {"tone of -1 ticks", [] { playTone(440, -1); }},
      {"tone of 65536 ticks", [] { playTone(440, 65536); }},
  };
  setColour(3, 1);
  moveCursor(7, 7);
  const ScreenPage page = screenPage(0);
  for (const auto& [name, call] : cases) {
    SCOPED_TRACE(name);
    try {
      call();
      // Reached only if the call returned without throwing; it records the failure and the loop
      // goes on.
      ADD_FAILURE() << "no failure";
    } catch (const Failure& f) {
      EXPECT_EQ(f.number(), error::argumentOutOfRange);
    }
    EXPECT_EQ(cursorPosition(), at(7, 7));
    EXPECT_EQ(screenPage(0), page);
  }
  // The colours are read through a newly drawn letter: 3 on 1 gives 0x13.
  writeText("a");
  EXPECT_EQ(testing::attributeAt(7, 7), 0x13);  // the colour pair survived the refused ones
  EXPECT_TRUE(term.tones().empty());
}

}  // namespace
}  // namespace korvela

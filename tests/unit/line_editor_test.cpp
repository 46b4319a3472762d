/*
 * Feeds scripted key presses to readLine and checks the line it returns, the bells, the screen
 * cells and the cursor. Small builders turn text and scan codes into key lists, and + joins them
 * into one script. A script has to be queued before readLine is called, and readLine then takes
 * the keys one by one until something ends the line. If the keys run out first, ScriptExhausted is
 * thrown, and some tests use that to look at the screen in the middle of an edit.
 */
#include "console/line_editor.h"

#include <string>
#include <vector>

#include "console/keyboard.h"
#include "console/keys.h"
#include "console/text_output.h"
#include "support/scripted_console.h"

namespace korvela {
namespace {

using ConsoleTest = testing::ScriptedConsole;
using testing::at;
using testing::blanks;
using testing::rowText;

using Script = std::vector<TerminalKey>;

// The left side is taken by value, so a long chain of + keeps appending to one temporary and
// leaves named scripts such as enter unchanged.
Script operator+(Script a, const Script& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Script text(std::string_view s) {
  Script keys;
  // The cast keeps codes above 127 intact: where char is signed, '\xdb' is negative, and as a byte
  // it is 219 again.
  for (char c : s)
    keys.push_back(TerminalKey::character(static_cast<std::uint8_t>(c)));
  return keys;
}
// Parentheses select the vector constructor that repeats one key. A negative count would turn into
// a huge size in the cast.
Script key(std::uint8_t scanCode, int times = 1) {
  return Script(static_cast<std::size_t>(times), TerminalKey::extended(scanCode));
}
Script character(char c, int times = 1) {
  return Script(static_cast<std::size_t>(times),
                TerminalKey::character(static_cast<std::uint8_t>(c)));
}
const Script enter = character(keyEnter);
const Script backspace = character(keyBackspace);
const Script tab = character(keyTab);
const Script esc = character(keyEsc);

constexpr std::uint8_t altX = 45;
// Relies on the scan codes of the function keys following one another from F1.
constexpr std::uint8_t f5 = scan::f1 + 4;
constexpr std::uint8_t f10 = scan::f10;

class LineEditor : public ConsoleTest {
 protected:
  // Queues the whole script first, because readLine does not return until the line has ended. The
  // ending need not be the Enter key itself: a function key bound to text with keyEnter in it does
  // as well.
  std::string run(const Script& keys) {
    for (auto k : keys)
      term.press(k);
    std::string line;
    EXPECT_TRUE(readLine(line));
    return line;
  }
};

TEST_F(LineEditor, KeyScripts) {
  struct Case {
    const char* name;
    Script keys;
    std::string line;
    // Cases that leave this out demand silence, so an unexpected bell fails them too.
    int bells = 0;
  };
  // Longest line that is accepted, for the cases that try to go one character further.
  const std::string full(maxLineLength, 'x');
  // The marker string is split before "2" because a hex escape takes in every hex digit that
  // follows, so "\xf72" would be one escape. Backspace at the start deletes the character under
  // the cursor: "123" becomes "23". Tab fills with blanks up to the next multiple of 8, so "abc"
  // gets five. In the last case 250 characters are in place and the tab stop is at 256, so the
  // five blanks that fit are put in and the bell rings once for the rest.
  const Case cases[] = {
      {"typing", text("hello") + enter, "hello"},
      {"nothing", enter, ""},
      {"typed markers are refused", text("1\xdb\xdc\xdd\xf6\xf7") + text("2") + enter, "12", 5},
      {"overwrite replaces", text("abc") + key(scan::home) + text("XY") + enter, "XYc"},
      {"overwrite runs on past the end", text("abc") + key(scan::left) + text("XYZ") + enter,
       "abXYZ"},
      {"insert inserts", text("abc") + key(scan::home) + key(scan::ins) + text("XY") + enter,
       "XYabc"},
      {"insert switched off again",
       text("abc") + key(scan::home) + key(scan::ins) + text("X") + key(scan::ins) + text("Y") +
           enter,
       "XYbc"},
      {"backspace at the end", text("abc") + backspace + enter, "ab"},
      {"backspace in the middle", text("abcd") + key(scan::left, 2) + backspace + enter, "acd"},
      {"backspace at the start", text("123") + key(scan::home) + backspace + enter, "23"},
      {"backspace on an empty line", backspace + text("a") + enter, "a"},
      {"del", text("abcd") + key(scan::home) + key(scan::right) + key(scan::del) + enter, "acd"},
      {"del at the end", text("ab") + key(scan::del) + enter, "ab"},
      {"home and end",
       text("bc") + key(scan::home) + key(scan::ins) + text("a") + key(scan::end) + text("d") +
           enter,
       "abcd"},
      {"left and right stop at the ends",
       key(scan::left) + text("ab") + key(scan::right) + text("c") + key(scan::left, 5) +
           text("X") + enter,
       "Xbc"},
      {"ctrl+left to the start of the word",
       text("one two three") + key(scan::ctrlLeft) + key(scan::ins) + text("X") + enter,
       "one two Xthree"},
      {"ctrl+left over blanks",
       text("one two  ") + key(scan::ctrlLeft, 2) + key(scan::ins) + text("X") + enter,
       "Xone two  "},
      {"ctrl+left from inside a word",
       text("one two") + key(scan::left) + key(scan::ctrlLeft) + text("X") + enter, "one Xwo"},
      {"ctrl+right to the next word",
       text("one two three") + key(scan::home) + key(scan::ctrlRight) + text("X") + enter,
       "one Xwo three"},
      {"ctrl+right past the last word",
       text("one two") + key(scan::home) + key(scan::ctrlRight, 3) + text("X") + enter, "one twoX"},
      {"tab on an empty line", tab + text("x") + enter, std::string(8, ' ') + "x"},
      {"tab to the next multiple of 8", text("abc") + tab + text("x") + enter, "abc     x"},
      {"tab from a multiple of 8", text("abcdefgh") + tab + text("x") + enter, "abcdefgh        x"},
      {"tab inserts in overwrite mode",
       text("abcdef") + key(scan::home, 1) + key(scan::right) + tab + enter, "a       bcdef"},
      {"esc erases the whole line", text("abc") + key(scan::left) + esc + text("d") + enter, "d"},
      {"ctrl+end erases to the end",
       text("abcdef") + key(scan::left, 3) + key(scan::ctrlEnd) + text("Z") + enter, "abcZ"},
      {"up, down and alt are refused",
       text("ab") + key(scan::up) + key(scan::down) + key(altX) + key(scan::altF1) +
           key(scan::altLeft) + text("c") + enter,
       "abc", 5},
      {"other keys change nothing",
       text("ab") + key(f5) + key(scan::pgUp) + key(scan::ctrlHome) + character('\x01') +
           text("c") + enter,
       "abc"},
      {"the 256th character", text(full) + text("y") + enter, full, 1},
      {"inserting into a full line",
       text(full) + key(scan::home) + key(scan::ins) + text("y") + enter, full, 1},
      {"overwriting inside a full line", text(full) + key(scan::home) + text("y") + enter,
       "y" + full.substr(1)},
      {"tab that does not fit", text(full.substr(5)) + tab + enter, full.substr(5) + "     ", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new terminal for each case starts the bell count and the key queue from nothing. It is
    // attached before the reset, so the reset console already works with it.
    ScriptedTerminal script;
    attachTerminal(script);
    resetConsole();
    for (auto k : c.keys)
      script.press(k);
    std::string line;
    EXPECT_TRUE(readLine(line));
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(script.bells(), c.bells);
    // No key may be left over: a line that ended too early could otherwise still match.
    EXPECT_EQ(script.keysLeft(), 0u);
  }
  // The terminals of the cases are gone with their loop passes, so the fixture's own is attached
  // again before the test ends.
  attachTerminal(term);
}

// The same five codes that are refused with a bell when typed are accepted when they come from a
// function key's text.
TEST_F(LineEditor, MarkersFromTheirFunctionKeysArePrintable) {
  // The string serves as a table indexed by key number less one: F3 takes index 2, '\xdd', and F9
  // takes index 8, '\xf6'. The zeros only fill the places of F4 to F8, which are not bound here.
  for (int f : {1, 2, 3, 9, 10})
    bindFunctionKey(f, std::string(1, "\xdb\xdc\xdd\0\0\0\0\0\xf6\xf7"[f - 1]));
  EXPECT_EQ(run(key(scan::f1) + key(scan::f2) + key(scan::f3) + key(scan::f9) + key(f10) + enter),
            "\xdb\xdc\xdd\xf6\xf7");
  EXPECT_EQ(term.bells(), 0);
}

TEST_F(LineEditor, BoundF10EndsTheLineWithItsMarker) {
  // Braces make a string of these two characters. Parentheses would take the marker as a repeat
  // count for keyEnter.
  bindFunctionKey(10, std::string{markerF10, keyEnter});
  EXPECT_EQ(run(text("12") + key(f10)), "12\xf7");
  // A second run shows that the binding outlives the first line and that the marker can stand
  // alone.
  EXPECT_EQ(run(key(f10)), "\xf7");
}

TEST_F(LineEditor, EchoesInTheCurrentColoursAndStartsANewLine) {
  setColour(14, 1);
  moveCursor(3, 10);
  EXPECT_EQ(run(text("abc") + enter), "abc");
  EXPECT_EQ(rowText(3, 10, 13), "abc ");
  // The background is in the high four bits and the foreground in the low four: 1 * 16 + 14 is
  // 0x1E. Column 13 lies just past the echoed text and keeps its earlier attribute, so the colour
  // goes only to cells that were written.
  EXPECT_EQ(testing::attributeAt(3, 10), 0x1E);
  EXPECT_EQ(testing::attributeAt(3, 13), 0x07);
  EXPECT_EQ(cursorPosition(), at(4, 1));
}

TEST_F(LineEditor, EchoWrapsPastColumn80AndTheNewLineFollowsTheEnd) {
  moveCursor(5, 75);
  // Columns 75 to 80 hold six characters and the other four go on row 6. Home puts the cursor back
  // on row 5 before Enter, so a new line counted from the cursor would land on row 6, inside the
  // text, and not on row 7.
  EXPECT_EQ(run(text("0123456789") + key(scan::home) + enter), "0123456789");
  EXPECT_EQ(rowText(5, 75), "012345");
  EXPECT_EQ(rowText(6, 1, 5), "6789 ");
  EXPECT_EQ(cursorPosition(), at(7, 1));
}

class LineEditorScrolling : public LineEditor {
 protected:
  // Row r starts with the letter 'A' + r - 1, so a scroll shows as a shifted letter.
  void SetUp() override {
    LineEditor::SetUp();
    for (int r = 1; r <= screenRows; ++r)
      putCellCode(r, 1, 'A' + r - 1);
  }
  // Two scrolls bring the 'C' of row 3 to the top, and 'C' - 'A' is 2. This holds only while a
  // test writes nothing in column 1 of the rows that reach the top.
  static int scrollsSeen() { return cellCode(1, 1) - 'A'; }
};

TEST_F(LineEditorScrolling, EchoScrollsAtRow24AndEditsFollowTheScrolledText) {
  moveCursor(24, 75);
  // The wrap before "6789" scrolls the start of the line from row 24 to row 23, so Home and the
  // insertion have to work one row higher than where typing began. Inserting Z pushes "5" over to
  // the next row, and the two backspaces at the end take "9" and "8".
  const auto line = run(text("0123456789") + key(scan::home) + key(scan::ins) + text("Z") +
                        key(scan::end) + backspace + backspace + enter);
  EXPECT_EQ(line, "Z01234567");
  // One scroll for the wrap, one for the new line after Enter; row 25 never moves.
  EXPECT_EQ(scrollsSeen(), 2);
  EXPECT_EQ(rowText(22, 75), "Z01234");
  EXPECT_EQ(rowText(23, 1, 5), "567  ");
  EXPECT_EQ(rowText(24), blanks(80));
  EXPECT_EQ(cellCode(25, 1), 'Y');
  EXPECT_EQ(cursorPosition(), at(24, 1));
}

TEST_F(LineEditorScrolling, ALineOfExactly80EndsInTheRowFullState) {
  moveCursor(10, 1);
  const std::string eighty(80, 'e');
  EXPECT_EQ(run(text(eighty) + enter), eighty);
  // Keys count from 0, so key 80 is Enter, and this is the screen as it stood while the editor
  // waited for it. The move to the next row is put off until another character needs it; otherwise
  // Enter would leave an empty row below the text.
  EXPECT_EQ(term.shownAtKey(80).cursor.column, 80);  // the cursor stays on the row while typing
  EXPECT_EQ(term.shownAtKey(80).cursor.row, 10);
  EXPECT_EQ(cursorPosition(), at(11, 1));

  // Grown past column 80 and shortened again: the new line still follows the text directly.
  moveCursor(24, 1);
  // The "f" forces the wrap and with it the one scroll. After the backspace the text ends at
  // column 80 of row 23, and Enter only has to go to row 24, without a second scroll.
  EXPECT_EQ(run(text(eighty) + text("f") + backspace + enter), eighty);
  EXPECT_EQ(scrollsSeen(), 1);
  EXPECT_EQ(rowText(23), eighty);
  EXPECT_EQ(rowText(24), blanks(80));
  EXPECT_EQ(cursorPosition(), at(24, 1));
}

TEST_F(LineEditorScrolling, ALineOnRow25ContinuesOnRow24AndEditingDoesNotScrollAgain) {
  moveCursor(25, 78);
  // Three cells remain from column 78, so "abc" stays on row 25 and "de" is carried over.
  // Inserting Z moves "c" across the boundary, and that redraw must not scroll again.
  EXPECT_EQ(run(text("abcde") + key(scan::home) + key(scan::ins) + text("Z") + enter), "Zabcde");
  // Row 25 keeps the start of the line and the rest went on row 24 after one scroll; the new
  // line after Enter scrolled once more.
  EXPECT_EQ(scrollsSeen(), 2);
  EXPECT_EQ(rowText(25, 78), "Zab");
  EXPECT_EQ(rowText(23, 1, 4), "cde ");
  EXPECT_EQ(cursorPosition(), at(24, 1));
}

TEST_F(LineEditor, WhereTheRulesSaySoEscLeavesAndKeepsTheLineThatWasGiven) {
  for (auto k : text("abc") + esc)
    term.press(k);
  // The starting text differs from what is typed, so it shows that readLine leaves the caller's
  // string alone when it returns false.
  std::string line = "kept";
  EXPECT_FALSE(readLine(line, {.escapeLeaves = true}));
  EXPECT_EQ(line, "kept");
  EXPECT_EQ(cursorPosition().column, 1);  // a new line even so
  EXPECT_EQ(term.keysLeft(), 0u);
}

TEST_F(LineEditor, WhereTheRulesSaySoTheLineGoesOnAndTheFunctionKeysKeepIt) {
  bindFunctionKey(1, std::string{markerF1, keyEnter});
  bindFunctionKey(10, std::string{markerF10, keyEnter});
  // The given text is the start of the line and typing goes on at its end. A function key's marker
  // is added behind the text wherever the cursor is, and does not count towards the longest
  // length: "11:00" fills all 5 places and still comes back with a sixth character.
  const LineRules rules{.longest = 5, .goesOn = true, .keysKeepLine = true};
  const struct {
    const char* given;
    Script keys;
    const char* line;
  } cases[] = {
      {"11:0", text("0") + enter, "11:00"},
      // In overwrite mode at the start, and in a full line: the marker changes nothing typed.
      {"11:00", key(scan::home) + key(scan::f1), "11:00\xdb"},
      {"11:00", key(f10), "11:00\xf7"},
      {"", key(scan::f1), "\xdb"},
  };
  int row = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    moveCursor(row, 1);
    for (auto k : c.keys)
      term.press(k);
    std::string line = c.given;
    EXPECT_TRUE(readLine(line, rules));
    EXPECT_EQ(line, c.line);
    // A result that begins with the marker had no text, so six blanks are expected; otherwise
    // "11:00" and one blank, where an echoed marker would show.
    const std::string shown = c.line[0] == markerF1 ? "" : "11:00";
    EXPECT_EQ(rowText(row, 1, 6), shown + blanks(6 - shown.size())) << "no marker echoed";
    EXPECT_EQ(term.keysLeft(), 0u);
    // A fresh row for each case, so no earlier echo is read as its own.
    row += 2;
  }
  EXPECT_EQ(term.bells(), 0);
}

TEST_F(LineEditor, DeletingRedrawsTheRestAndBlanksTheVacatedCells) {
  std::string line;
  moveCursor(2, 1);
  // Dots under the line tell cells the editor has blanked from cells it never touched.
  writeText(std::string(20, '.'));
  moveCursor(2, 1);
  setColour(2, 0);
  // Stop before Enter to see the screen while the line is still being edited.
  for (auto k : text("abcdef") + key(scan::home) + key(scan::del, 2))
    term.press(k);
  // The exception leaves the screen as the last edit drew it. Columns 5 and 6 were vacated by the
  // two deletions and are blanked in the current colour, while the dots from column 7 on stay.
  EXPECT_THROW(readLine(line), ScriptExhausted);
  EXPECT_EQ(rowText(2, 1, 8), "cdef  ..");
  EXPECT_EQ(testing::attributeAt(2, 5), 0x02);

  moveCursor(3, 1);
  writeText(std::string(160, '.'));
  for (auto k : text("ABCDEFGHIJ") + esc)
    term.press(k);
  // Ten characters from column 75 take six cells on row 3 and four on row 4. Esc has to blank
  // exactly those ten, so the dots on both sides must survive.
  moveCursor(3, 75);
  EXPECT_THROW(readLine(line), ScriptExhausted);
  EXPECT_EQ(rowText(3, 70), "....." + blanks(6));
  EXPECT_EQ(rowText(4, 1, 5), blanks(4) + ".");
}

TEST_F(LineEditor, BackspaceAcrossTheRowBoundaryRedrawsBothRows) {
  moveCursor(1, 79);
  // Backspace at the start deletes "a" under the cursor, so "c" has to move from row 2 up to
  // column 80 of row 1, and the last cell of the old text is blanked.
  const auto line = run(text("abcde") + key(scan::home) + backspace + enter);
  EXPECT_EQ(line, "bcde");
  EXPECT_EQ(rowText(1, 79), "bc");
  EXPECT_EQ(rowText(2, 1, 3), "de ");
}

TEST_F(LineEditor, CursorIsShownInItsEditingShapeAndHiddenAfterwards) {
  setCursorVisible(false);
  moveCursor(7, 20);
  EXPECT_EQ(run(text("a") + key(scan::ins) + text("b") + key(scan::home) + key(scan::ins) + enter),
            "ab");
  struct Expected {
    int column;
    CursorShape shape;
  };
  // Entry i is the cursor while key i is awaited, before it has any effect: the half block first
  // appears at index 2, after Ins was taken as key 1.
  const Expected expected[] = {
      {20, CursorShape::underline}, {21, CursorShape::underline}, {21, CursorShape::halfBlock},
      {22, CursorShape::halfBlock}, {20, CursorShape::halfBlock}, {20, CursorShape::underline},
  };
  // Stops the test on a wrong count, since the loop below looks up one recorded screen for each
  // entry.
  ASSERT_EQ(term.keysTaken(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const auto& cursor = term.shownAtKey(i).cursor;
    EXPECT_TRUE(cursor.visible);
    EXPECT_EQ(cursor.row, 7);
    EXPECT_EQ(cursor.column, expected[i].column);
    EXPECT_EQ(cursor.shape, expected[i].shape);
  }
  // The last recorded screen still dates from a wait inside readLine, so the screen is shown once
  // more to see the cursor as readLine left it.
  presentScreen();
  EXPECT_FALSE(term.lastShown()->cursor.visible);
}

TEST_F(LineEditor, CursorIsHiddenAgainWhenTheEditorIsLeftByAnException) {
  std::string line;
  setCursorVisible(false);
  // No Enter follows, so the third wait for a key throws from inside readLine, and the cursor has
  // to be hidden on that way out too.
  term.type("ab");
  EXPECT_THROW(readLine(line), ScriptExhausted);
  presentScreen();
  EXPECT_FALSE(term.lastShown()->cursor.visible);
}

}  // namespace
}  // namespace korvela

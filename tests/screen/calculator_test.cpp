#include "accessories/calculator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "console/strings.h"
#include "support/golden_screen.h"
#include "support/scripted_console.h"

namespace korvela {
namespace {

using testing::attributeAt;
using testing::blanks;
using testing::rowText;

constexpr int windowColours = 0x30;    // black on cyan
constexpr int displayColours = 0x31;   // blue on cyan
constexpr int operatorColours = 0x4E;  // yellow on red

class Calculator : public testing::ScriptedConsole {
 protected:
  // Keys as the user types them; '=' stands for Enter and 'C' for Esc.
  void type(std::string_view keys) {
    for (char c : keys)
      term.character(c == '=' ? keyEnter : c == 'C' ? keyEsc : c);
  }
  // Runs the calculator on the script; true when it returned to its caller.
  bool run() {
    return runUntilScriptEnds([] { runCalculator(); });
  }
  // The display cell from its second column, and on as far as a wide number ran.
  static std::string display(std::size_t width = 17) {
    return rowText(22, 57, 56 + static_cast<int>(std::max<std::size_t>(width, 17)));
  }
  static std::string padded(std::string text) {
    if (text.size() < 17) text += blanks(17 - text.size());
    return text;
  }
  // The middle of the operator cell, as one character.
  static char operatorCell() { return static_cast<char>(cellCode(22, 53)); }
};

struct KeysCase {
  std::string keys;
  std::string display;  // from column 57
  char operatorCell;    // ' ' when empty
  int bells = 0;
  bool returned = false;
};

TEST_F(Calculator, KeyScriptsGiveDisplayAndOperatorCell) {
  const KeysCase cases[] = {
      // A pending operation and its repeats.
      {"2+3=", "        5.000000", '='},
      {"2+3==", "        8.000000", '='},
      {"2+3===", "       11.000000", '='},
      {"2+3", "3", '+'},  // while the next number is typed: the entry, the pending operator
      {"2+3*", "        5.000000", '*'},
      {"2+3*4=", "       20.000000", '='},
      {"5*=", "       25.000000", '='},
      {"5*==", "      125.000000", '='},
      {"2+*", "        2.000000", '*'},
      {"2+*3=", "        6.000000", '='},
      {"3-5=", "       -2.000000", '='},
      // An operator with no number before it changes the operation and keeps the value.
      {"2*3=+1=", "        7.000000", '='},
      {"2*3=+", "        6.000000", '+'},
      {"2*+3=", "        5.000000", '='},
      {"7/*2=", "       14.000000", '='},
      {"500/6=*20=", "     1666.666667", '='},
      {".5+1=", "        1.500000", '='},
      {"1/3=", "        0.333333", '='},
      {"2/3=", "        0.666667", '='},
      // Division by zero divides by 10^-10 and beeps, each time it is repeated too.
      {"7/0=", "%70000000000.000000", '=', 1},
      {"7/0==", "%7D+20", '=', 2},
      // Entry limits: nine digits before the point, no digit past 16 characters, one point.
      {"1234567890", "123456789", ' ', 1},
      {"123456789.1", "123456789.", ' ', 1},
      {"1234567890.1", "123456789.", ' ', 2},
      {"123456789.+1=", "123456790.000000", '='},
      {"00000000000000001.", "0000000000000000.", ' ', 1},
      {"1.2.3", "1.23", ' ', 1},
      {"2x+3=", "        5.000000", '=', 1},
      // An operator or Enter first beeps and clears; the next number starts afresh.
      {"+", "", ' ', 1},
      {"=", "", ' ', 1},
      {"+2+3=", "        5.000000", '=', 1},
      // Esc clears, and on a clear calculator leaves it; its glyph is the last key shown.
      {"2+3=C", "", ' '},
      {"2+3C", "", ' '},
      {"2+3=C4*2=", "        8.000000", '='},
      {"2+3=CC", "", keyEsc, 0, true},
      {"C", "", keyEsc, 0, true},
      // A first number ended with Enter: what follows works as on a pocket calculator.
      {"5=", "5", '='},
      {"5==", "        5.000000", '='},
      {"5=3=", "        3.000000", '='},
      {"5=3==", "        3.000000", '='},
      {"5=3+2=", "        5.000000", '='},
      {"5=*2=", "       10.000000", '='},
      {"2+3=C5==", "        5.000000", '='},  // the operand kept over a clearing stays unused
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    resetConsole();
    term = ScriptedTerminal{};
    type(c.keys);
    EXPECT_EQ(run(), c.returned);
    EXPECT_EQ(display(c.display.size()), padded(c.display));
    EXPECT_EQ(operatorCell(), c.operatorCell);
    EXPECT_EQ(term.bells(), c.bells);
  }
}

TEST_F(Calculator, EmptyWindowWithShadowsOverTheScreen) {
  setColour(1, 13);
  clearScreen();
  for (int row = 18; row <= 25; ++row)
    for (int column = 45; column <= 80; ++column)
      putCellCode(row, column, 'x');
  EXPECT_FALSE(run());

  // The window black on cyan with its shadows light grey on black, over the x's.
  EXPECT_TRUE(testing::isGoldenScreen(screenPage(0), "calculator_empty"));
}

TEST_F(Calculator, ResultColoursAndEscClearsToTheEmptyWindow) {
  type("2+3=");
  EXPECT_FALSE(run());
  for (int column = 57; column <= 72; ++column)
    EXPECT_EQ(attributeAt(22, column), displayColours) << column;
  EXPECT_EQ(attributeAt(22, 73), windowColours);
  EXPECT_EQ(attributeAt(22, 53), operatorColours);
  EXPECT_EQ(attributeAt(22, 52), windowColours);
  EXPECT_EQ(attributeAt(22, 54), windowColours);

  const ScreenPage empty = term.shownAtKey(0).text;  // the window before any key
  resetConsole();
  term = ScriptedTerminal{};
  type("2+3=C");
  EXPECT_FALSE(run());
  EXPECT_EQ(screenPage(0), empty);
}

TEST_F(Calculator, FunctionKeyDeliversItsBindingCharacterByCharacter) {
  // Bound for line input: the marker beeps and the Enter acts as Enter.
  bindFunctionKey(3, std::string{markerF3, keyEnter});
  type("2+3");
  term.extended(scan::f3);
  EXPECT_FALSE(run());
  EXPECT_EQ(display(), padded("        5.000000"));
  EXPECT_EQ(operatorCell(), '=');
  EXPECT_EQ(term.bells(), 1);

  // Bound for single keys, and an arrow key: refused, the entry goes on.
  resetConsole();
  term = ScriptedTerminal{};
  bindFunctionKey(3, std::string{markerF3});
  type("2+3");
  term.extended(scan::f3).extended(scan::left);
  type("4=");
  EXPECT_FALSE(run());
  EXPECT_EQ(display(), padded("       36.000000"));
  EXPECT_EQ(term.bells(), 2);
}

TEST_F(Calculator, ResultBeyondTheDoubleRangeIsRefusedWithABeep) {
  // Every Enter multiplies by 999999999 again; the 34th would pass 1.8E+308.
  type("999999999*");
  for (int i = 0; i < 34; ++i)
    type("=");
  EXPECT_FALSE(run());
  EXPECT_EQ(term.bells(), 1);
  const auto before = rowText(term.shownAtKey(term.keysTaken() - 1).text, 22, 50, 80);
  EXPECT_EQ(rowText(22, 50, 80), before) << "the value before stays on display";
  // About 1E+306, in the exponent form that ends by column 80.
  EXPECT_EQ(rowText(22, 57, 73), "%9.99999966000000");
  EXPECT_EQ(rowText(22, 75, 79), "D+305");

  // Repeating it beeps again; the calculator goes on and clears as ever.
  resetConsole();
  term = ScriptedTerminal{};
  type("999999999*");
  for (int i = 0; i < 35; ++i)
    type("=");
  type("/10=");
  EXPECT_FALSE(run());
  EXPECT_EQ(term.bells(), 2);
  EXPECT_EQ(rowText(22, 57, 73), "%9.99999966000000");
  EXPECT_EQ(rowText(22, 75, 79), "D+304");

  // 2.568133049803308E+307 * 7 is a double, but its 16-digit text reads back beyond the range:
  // refused too, so the next step does not start from an infinity.
  resetConsole();
  term = ScriptedTerminal{};
  const std::string_view start = "25681330.4980330+.00000008*10";
  type(start);
  for (int i = 0; i < 300; ++i)
    type("=");
  type("*7==");
  EXPECT_FALSE(run());
  const auto& beforeSeven = term.shownAtKey(start.size() + 300).text;
  EXPECT_EQ(rowText(beforeSeven, 22, 57, 79), "%2.568133049803308D+307");
  EXPECT_EQ(term.bells(), 2);
  EXPECT_EQ(rowText(22, 57, 79), "%2.568133049803308D+307");

  resetConsole();
  term = ScriptedTerminal{};
  type("999999999*");
  for (int i = 0; i < 35; ++i)
    type("=");
  type("C1+1=");
  EXPECT_FALSE(run());
  EXPECT_EQ(display(), padded("        2.000000"));
}

}  // namespace
}  // namespace korvela

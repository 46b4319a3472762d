// One number typed into the calculator, key by key.
#include "accessories/calculator_entry.h"

#include <algorithm>
#include <string_view>

#include "accessories/calculator_window.h"
#include "console/console.h"

namespace korvela {

bool isCalculatorOperator(char c) {
  return c == '+' || c == '-' || c == '*' || c == '/';
}

namespace {
// A whole part of nine digits fills the display's places before the point.
constexpr double nineDigits = 100000000;
// No digit makes an entry longer than 16 characters; a point still can, and 17 characters fill
// the display cell.
constexpr std::size_t longestForDigits = 16;

bool isCalculatorKey(char c) {
  return (c >= '0' && c <= '9') || c == '.' || isCalculatorOperator(c) || c == keyEnter ||
         c == keyEsc;
}

int countPoints(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '.'));
}

}  // namespace

void readCalculatorEntry(CalculatorState& state, std::string& text) {
  text.clear();
  for (;;) {
    const char c = readChar();
    if (!isCalculatorKey(c)) {
      beep();
      continue;
    }
    if (isCalculatorOperator(c) || c == keyEnter || c == keyEsc) {
      state.endingKey = c;
      writeOperatorCell(c);
      return;
    }
    const bool refused = c == '.'
                             ? countPoints(text) >= 1
                             : textNumber(text) >= nineDigits || text.size() >= longestForDigits;
    if (refused) {
      beep();
      continue;
    }
    text += c;
    drawCalculator();
    writeDisplay(text);
    writeOperatorCell(state.endingKey);
  }
}

}  // namespace korvela

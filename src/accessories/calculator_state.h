// The pieces of the pop-up calculator: its state, the window, the entry of one number.
#pragma once

#include <string>
#include <string_view>

namespace korvela {

// No key yet: the ending key while the first number of a calculation is typed.
inline constexpr char noKey = 0;

struct CalculatorState {
  std::string runningText;  // the value the next operation starts from
  char currentOperator = noKey;
  char pendingKey = noKey;  // the key that ended the previous entry
  std::string lastOperand;  // the second operand of the last operation, for a repeated Enter
  double lastResult = 0;
  std::string entryText;
  char endingKey = noKey;  // what ended the last entry: an operator, Enter or Esc
};

bool isCalculatorKey(char c);
bool isCalculatorOperator(char c);
int countPoints(std::string_view text);

// The empty window with its shadows in the lower right corner.
void drawCalculator();
// The key in the operator cell: "=" for Enter, nothing for no key.
void writeOperatorCell(char key);
// The text in the display cell, from its second column.
void writeDisplay(std::string_view text);
// A value in the display cell, right-aligned with six decimals.
void writeDisplayValue(double value);

// Clears `text` and reads one number into it key by key, until an operator, Enter or Esc
// becomes the state's ending key.
void readCalculatorEntry(CalculatorState& state, std::string& text);

}  // namespace korvela

// The pop-up calculator's state between its keys.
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

}  // namespace korvela

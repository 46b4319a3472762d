// The pop-up calculator: an immediate-execution pocket calculator for the four operations.
#include "accessories/calculator.h"

#include <cmath>

#include "accessories/calculator_entry.h"
#include "accessories/calculator_state.h"
#include "accessories/calculator_window.h"
#include "console/console.h"

namespace korvela {

namespace {
// What a division by zero divides by instead, so that it gives a huge value and no failure.
constexpr double zeroDivisor = 0.0000000001;

// A result the calculator can go on from: finite, and still finite when read back from the
// 16-digit text it is carried on in (the largest doubles round up past the range).
bool isUsable(double result) {
  return std::isfinite(result) && std::isfinite(textNumber(numberText(result)));
}

// x op y in double precision.
double applyOperator(char op, double x, double y, bool typed) {
  switch (op) {
    case '+':
      return x + y;
    case '-':
      return x - y;
    case '*':
      return x * y;
    case '/':
      if (y == 0) {
        beep();
        return x / zeroDivisor;
      }
      return x / y;
    default:
      // No operator yet (the first number ended with Enter): as on a pocket calculator, a
      // number typed now starts over from itself, and with none typed the shown value stays.
      return typed ? y : x;
  }
}

// One operation, ended by an operator or Enter: applies the operator in force to the running
// value and the entry, and shows the result.
void calculate(CalculatorState& s) {
  if (isCalculatorOperator(s.pendingKey)) s.currentOperator = s.pendingKey;
  const bool typed = !s.entryText.empty();
  if (!typed && s.endingKey == keyEnter) {
    if (isCalculatorOperator(s.pendingKey))
      s.entryText = s.runningText;  // 5 * Enter squares
    else if (s.pendingKey == keyEnter)
      s.entryText = s.lastOperand;  // Enter after Enter repeats the last operation
  }
  const double x = textNumber(s.runningText);
  const double y = textNumber(s.entryText);
  // An operator right after an operator or Enter only changes the operation: 2 * 3 Enter + 1
  // Enter gives 7, where an empty entry taken as 0 would have made the product 0.
  const bool operatorOnly = !typed && isCalculatorOperator(s.endingKey);
  const double result = operatorOnly ? x : applyOperator(s.currentOperator, x, y, typed);

  drawCalculator();
  if (isUsable(result)) {
    s.lastResult = result;
    s.runningText = numberText(result);
    writeDisplayValue(result);
  } else {
    // Beyond the double range: the result is refused and the calculation goes on from the
    // value it started from.
    beep();
    writeDisplayValue(x);
  }
  writeOperatorCell(s.endingKey);
  s.lastOperand = s.entryText;
  s.pendingKey = s.endingKey;
}
}  // namespace

void runCalculator() {
  CalculatorState s;
  for (;;) {
    // A new calculation on a clear window; the last result and operand stay.
    s.runningText.clear();
    s.currentOperator = noKey;
    s.pendingKey = noKey;
    s.endingKey = noKey;
    drawCalculator();
    readCalculatorEntry(s, s.runningText);
    if (s.endingKey == keyEsc) return;
    if (s.runningText.empty()) {
      beep();  // an operator or Enter needs a number before it: no signed entries
      continue;
    }
    s.pendingKey = s.endingKey;
    s.currentOperator = isCalculatorOperator(s.endingKey) ? s.endingKey : noKey;
    for (;;) {
      readCalculatorEntry(s, s.entryText);
      if (s.endingKey == keyEsc) break;
      calculate(s);
    }
  }
}

}  // namespace korvela

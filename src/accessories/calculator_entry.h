// The calculator's keys, and one number typed into it key by key.
#pragma once

#include <string>
#include <string_view>

#include "accessories/calculator_state.h"

namespace korvela {

bool isCalculatorKey(char c);
bool isCalculatorOperator(char c);
int countPoints(std::string_view text);

// Clears `text` and reads one number into it key by key, until an operator, Enter or Esc
// becomes the state's ending key.
void readCalculatorEntry(CalculatorState& state, std::string& text);

}  // namespace korvela

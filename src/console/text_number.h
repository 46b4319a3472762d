// The number a text begins with, as the line editor's answers and the calculator read it.
#pragma once

#include <string_view>

namespace korvela {

// The value of the leading number of a text ("&H"/"&O" hex and octal forms, blanks skipped),
// 0 when the text does not begin with a number.
double textNumber(std::string_view text);

}  // namespace korvela

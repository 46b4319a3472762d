// Numbers read as the C library reads them in the "C" locale, whatever locale the terminal set
// up: the point is always ".".
#pragma once

#include <string>

namespace korvela {

// The value of the number `text` begins with (strtod's reading: decimal, or hexadecimal after
// "0x"), correctly rounded; ±HUGE_VAL beyond the double range, 0 when there is none.
double numberInCLocale(const std::string& text);

}  // namespace korvela

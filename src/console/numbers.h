// Conversions between numbers and text, and the arithmetic rules every screen shares.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvela {

// The plain form: a sign position ("-" or a blank), then the number. Whole numbers as their
// digits; reals rounded to 7 (single) or 16 (double) significant digits, positional where that
// is short enough, else with an exponent ("E" single, "D" double).
std::string numberText(std::int16_t value);
std::string numberText(std::int32_t value);
std::string numberText(float value);
std::string numberText(double value);

// A value formatted by a numeric picture such as "##", "###.#" or "#########.######": right
// aligned, rounded to the picture's decimals; "%" and the wider number when it does not fit.
std::string pictureText(std::string_view picture, float value);
std::string pictureText(std::string_view picture, double value);

// The value of the leading number of a text ("&H"/"&O" hex and octal forms, blanks skipped),
// 0 when the text does not begin with a number.
double textNumber(std::string_view text);

float floorOf(float value);
double floorOf(double value);
// Nearest 16-bit whole number, an exact half to the even neighbour; fails with 6 outside it.
std::int16_t toInteger(double value);
// A value stored in a single-precision variable; fails with 6 beyond the single range.
float storeSingle(double value);
// a / b; fails with 11 for b = 0.
double divide(double a, double b);

}  // namespace korvela

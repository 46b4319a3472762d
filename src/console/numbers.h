// The plain form of numbers, and the arithmetic rules every screen shares.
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

float floorOf(float value);
double floorOf(double value);
// Nearest 16-bit whole number, an exact half to the even neighbour; fails with 6 outside it.
std::int16_t toInteger(double value);
// A value stored in a single-precision variable; fails with 6 beyond the single range.
float storeSingle(double value);
// a / b; fails with 11 for b = 0.
double divide(double a, double b);

}  // namespace korvela

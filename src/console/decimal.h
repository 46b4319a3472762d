// Exact decimal digits of a binary real, and the half-up roundings the number texts are made of.
#pragma once

#include <string>

namespace korvela {

// A finite real as sign, digits and power of ten: value = digits × 10^exponent. The digits carry
// no leading and no trailing zeros; zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The complete, exact decimal expansion of a value (a single-precision value widened to double
// keeps its exact value); fails with 6 for an infinity or NaN.
Decimal exactDecimal(double value);

// The significant digits a double's number texts keep.
constexpr int workingDigits = 16;

// The working expansion every number text starts from: the exact one rounded to workingDigits
// significant digits, halves upward in magnitude.
Decimal workingDecimal(double value);

// Rounds, halves upward in magnitude, to that many significant digits.
void roundToSignificant(Decimal& d, int significant);
// Rounds, halves upward in magnitude, to that many digits after the point.
void roundToDecimals(Decimal& d, int decimals);

// The digits before the point ("" when the whole part is 0).
std::string wholeDigits(const Decimal& d);
// The digits after the point, padded with zeros to at least `width`.
std::string fractionDigits(const Decimal& d, int width);

// The unsigned exponent form: first digit, point and the other digits when there are any, the
// letter, the exponent's sign and at least two exponent digits ("1.234568E+07", "1D-08").
std::string exponentText(const Decimal& d, char letter);

}  // namespace korvela

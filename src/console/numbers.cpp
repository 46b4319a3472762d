// The plain form of numbers and the whole-number rules of all arithmetic.
#include "console/numbers.h"

#include <cmath>

#include "console/decimal.h"
#include "console/failure.h"

namespace korvela {

namespace {
// Formats numbers as text and guards narrowing and division. Both real types share one formatter,
// differing in digit count and exponent letter; a value out of range or a zero divisor raises a
// failure instead of returning.
constexpr int singleDigits = 7;
constexpr int doubleDigits = 16;

std::string plainReal(double value, int precision, char letter) {
  Decimal d = workingDecimal(value);
  roundToSignificant(d, precision);
  std::string text = d.negative ? "-" : " ";
  if (d.digits.empty()) return text + '0';
  const int count = static_cast<int>(d.digits.size());
  const int e = d.exponent;
  // The last digit stands at 10^e, so at precision 7, 1234567 with e = 1 needs 8 places and takes
  // the exponent form, as does any e below -7.
  if (std::abs(e) > precision || count + e > precision) return text + exponentText(d, letter);
  if (e >= 0) return text + wholeDigits(d);
  // No zero stands before the point: 0.5 is ".5".
  return text + wholeDigits(d) + '.' + fractionDigits(d, 0);
}
}  // namespace

std::string numberText(std::int16_t value) {
  return numberText(static_cast<std::int32_t>(value));
}
std::string numberText(std::int32_t value) {
  return (value < 0 ? "" : " ") + std::to_string(value);
}
std::string numberText(float value) {
  // Widening 0.1f gives 0.100000001..., which seven digits bring back to .1.
  return plainReal(value, singleDigits, 'E');
}
std::string numberText(double value) {
  return plainReal(value, doubleDigits, 'D');
}

float floorOf(float value) {
  return std::floor(value);
}
double floorOf(double value) {
  return std::floor(value);
}

std::int16_t toInteger(double value) {
  const double r = std::nearbyint(value);  // the default rounding: halves to even
  // Tested after rounding: 32767.5 becomes 32768 and fails, -32768.5 becomes -32768 and passes.
  // The negated test also catches NaN.
  if (!(r >= -32768.0 && r <= 32767.0)) raiseFailure(error::overflow);
  return static_cast<std::int16_t>(r);
}

float storeSingle(double value) {
  const auto single = static_cast<float>(value);
  // Infinite or NaN input fails here too.
  if (!std::isfinite(single)) raiseFailure(error::overflow);
  return single;
}

double divide(double a, double b) {
  if (b == 0.0) raiseFailure(error::divisionByZero);
  return a / b;
}

}  // namespace korvela

#include "modelling/rational.h"

#include <algorithm>
#include <numeric>

#include "console/decimal.h"
#include "console/failure.h"
#include "console/picture.h"

namespace korvela {

namespace {

std::int64_t times(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_mul_overflow(a, b, &out)) raiseFailure(error::overflow);
  return out;
}

std::int64_t plus(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_add_overflow(a, b, &out)) raiseFailure(error::overflow);
  return out;
}

std::int64_t powerOfTen(int exponent) {
  std::int64_t p = 1;
  for (int i = 0; i < exponent; ++i)
    p = times(p, 10);
  return p;
}

// a / b rounded down, for b > 0.
std::int64_t floorDivide(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return q * b > a ? q - 1 : q;
}

}  // namespace

Rational::Rational(std::int64_t numerator, std::int64_t denominator) {
  if (denominator == 0) raiseFailure(error::divisionByZero);
  if (denominator < 0) {
    numerator = times(numerator, -1);
    denominator = times(denominator, -1);
  }
  const std::int64_t g = std::gcd(numerator, denominator);
  numerator_ = numerator / g;
  denominator_ = denominator / g;
}

Rational operator+(Rational a, Rational b) {
  const std::int64_t g = std::gcd(a.denominator_, b.denominator_);
  const std::int64_t aScale = b.denominator_ / g, bScale = a.denominator_ / g;
  return {plus(times(a.numerator_, aScale), times(b.numerator_, bScale)),
          times(a.denominator_, aScale)};
}

Rational operator-(Rational a, Rational b) {
  return a + Rational(times(b.numerator_, -1), b.denominator_);
}

Rational operator*(Rational a, Rational b) {
  // Crosswise in lowest terms first, so that only a result too large itself overflows.
  const std::int64_t g1 = std::gcd(a.numerator_, b.denominator_);
  const std::int64_t g2 = std::gcd(b.numerator_, a.denominator_);
  // Each divisor is at least 1: a gcd with a positive denominator.
  return {times(a.numerator_ / g1, b.numerator_ / g2),
          times(a.denominator_ / g2, b.denominator_ / g1)};
}

Rational operator/(Rational a, Rational b) {
  if (b.numerator_ == 0) raiseFailure(error::divisionByZero);
  return a * Rational(b.denominator_, b.numerator_);
}

std::strong_ordering operator<=>(Rational a, Rational b) {
  return (a - b).numerator_ <=> 0;
}

std::int64_t floorOf(Rational value) {
  return floorDivide(value.numerator(), value.denominator());
}

std::int64_t roundHalfUp(Rational value) {
  return floorOf(value + Rational(1, 2));
}

std::int64_t roundedUnits(Rational value, int decimals) {
  const Rational scaled = value * powerOfTen(decimals);
  return scaled < 0 ? -roundHalfUp(Rational(0) - scaled) : roundHalfUp(scaled);
}

namespace {

// The value rounded once to that many decimals, as the digits of a Decimal.
Decimal decimalOf(Rational value, int decimals) {
  const std::int64_t units = roundedUnits(value, decimals);
  Decimal d;
  if (units == 0) return d;
  d.negative = units < 0;
  d.digits = std::to_string(units < 0 ? -units : units);
  d.exponent = -decimals;
  while (d.digits.back() == '0') {
    d.digits.pop_back();
    ++d.exponent;
  }
  return d;
}

}  // namespace

std::string pictureText(std::string_view picture, Rational value) {
  const Picture parsed = parsePicture(picture);
  Decimal d = decimalOf(value, parsed.decimals);
  // Exact, so the picture's own rounding finds nothing to do; a value far wider than the picture
  // is shown by its leading working digits instead, as a double's would be.
  const int wholeDigits = static_cast<int>(d.digits.size()) + d.exponent + (d.negative ? 1 : 0);
  if (wholeDigits - parsed.whole > pictureOverflowMargin)
    d = decimalOf(value, std::max(workingDigits - wholeDigits, 0));
  return pictureText(picture, d);
}

}  // namespace korvela

// Exact fractions for the figures a user acts on: every figure is rounded once, from its true
// value, so an exact half is seen as a half and rounds up.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvela {

// A fraction in lowest terms with a positive denominator. An operation whose result does not fit
// 64 bits fails with 6 (overflow) rather than lose a digit; a division by 0 fails with 11.
class Rational {
 public:
  constexpr Rational() = default;
  Rational(std::int64_t whole) : numerator_(whole) {}  // NOLINT: a whole number is a fraction
  Rational(std::int64_t numerator, std::int64_t denominator);

  std::int64_t numerator() const { return numerator_; }
  std::int64_t denominator() const { return denominator_; }

  friend Rational operator+(Rational a, Rational b);
  friend Rational operator-(Rational a, Rational b);
  friend Rational operator*(Rational a, Rational b);
  friend Rational operator/(Rational a, Rational b);
  Rational& operator+=(Rational b) { return *this = *this + b; }
  Rational& operator-=(Rational b) { return *this = *this - b; }
  friend bool operator==(Rational a, Rational b) = default;
  friend std::strong_ordering operator<=>(Rational a, Rational b);

 private:
  std::int64_t numerator_ = 0;
  std::int64_t denominator_ = 1;
};

// The greatest whole number not above the value.
std::int64_t floorOf(Rational value);
// The nearest whole number, an exact half up (towards the larger neighbour).
std::int64_t roundHalfUp(Rational value);
// The value in units of 10^-decimals (tenths for 1), rounded half up in magnitude, as a number
// text is.
std::int64_t roundedUnits(Rational value, int decimals);

// A value formatted by a numeric picture ("####.#"), rounded half up in magnitude from its exact
// value; otherwise as pictureText does for a double, "%" and the wider number included.
std::string pictureText(std::string_view picture, Rational value);

}  // namespace korvela

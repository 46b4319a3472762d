// Numeric pictures: numbers formatted to a fixed width and number of decimals.
#pragma once

#include <string>
#include <string_view>

namespace korvela {

struct Decimal;  // console/decimal.h

// A numeric picture read: its digit positions before and after the point.
struct Picture {
  int whole = 0;     // positions before the point
  int decimals = 0;  // positions after it
};

// "#" positions, then optionally a point and more; anything else, no position at all or more than
// 24 of them is refused with 5.
Picture parsePicture(std::string_view text);

// A value whose whole part, its sign included, is more positions wider than the picture's than
// this is not shown digit by digit past its cell but as "%" and its exponent form.
constexpr int pictureOverflowMargin = 4;

// A value formatted by a numeric picture such as "##", "###.#" or "#########.######": right
// aligned, rounded to the picture's decimals; "%" and the wider number when it does not fit.
std::string pictureText(std::string_view picture, float value);
std::string pictureText(std::string_view picture, double value);
// The same from a value's decimal digits rather than a binary value, as for a double.
std::string pictureText(std::string_view picture, const Decimal& value);

}  // namespace korvela

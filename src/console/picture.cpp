// Numbers formatted by numeric pictures: I digit positions, an optional point, F decimals.
#include "console/picture.h"

#include "console/decimal.h"
#include "console/failure.h"

namespace korvela {

namespace {
constexpr int maxDigitPositions = 24;
}  // namespace

Picture parsePicture(std::string_view text) {
  Picture picture;
  bool afterPoint = false;
  for (char c : text) {
    if (c == '#')
      ++(afterPoint ? picture.decimals : picture.whole);
    else if (c == '.' && !afterPoint)
      afterPoint = true;
    else
      raiseFailure(error::argumentOutOfRange);
  }
  const int positions = picture.whole + picture.decimals;
  if (positions == 0 || positions > maxDigitPositions) raiseFailure(error::argumentOutOfRange);
  return picture;
}

namespace {
std::string pictureOf(const Picture& picture, const Decimal& value, int precision, char letter) {
  Decimal d = value;
  const bool negative = value.negative;
  roundToDecimals(d, picture.decimals);
  const std::string whole = wholeDigits(d);
  const int k = static_cast<int>(whole.size()) + (negative ? 1 : 0);

  // Too far beyond the field: rather than a run of digits far past its cell, the value follows
  // the "%" in the exponent form of its plain text, e.g. "%1.234568E+12".
  if (k - picture.whole > pictureOverflowMargin) {
    Decimal plain = value;
    roundToSignificant(plain, precision);
    return std::string("%") + (negative ? "-" : "") + exponentText(plain, letter);
  }

  std::string number = negative ? "-" : "";
  number += whole.empty() && k < picture.whole ? "0" : whole;
  const int width = k > picture.whole ? k : picture.whole;
  std::string text = k > picture.whole ? "%" : "";
  text.append(static_cast<std::size_t>(width) - number.size(), ' ');
  text += number;
  if (picture.decimals > 0) text += '.' + fractionDigits(d, picture.decimals);
  return text;
}
}  // namespace

// The picture is read before the value: a bad picture is an argument out of range even for a
// value that overflows.
std::string pictureText(std::string_view picture, float value) {
  const Picture parsed = parsePicture(picture);
  return pictureOf(parsed, workingDecimal(value), 7, 'E');
}
std::string pictureText(std::string_view picture, double value) {
  const Picture parsed = parsePicture(picture);
  return pictureOf(parsed, workingDecimal(value), workingDigits, 'D');
}
std::string pictureText(std::string_view picture, const Decimal& value) {
  return pictureOf(parsePicture(picture), value, workingDigits, 'D');
}

}  // namespace korvela

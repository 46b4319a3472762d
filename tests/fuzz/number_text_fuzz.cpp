// The number texts and pictures of any value: the text reads back as the value it shows, within
// the rounding of its digits. Failing is right only for a non-finite value or a bad picture.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "console/failure.h"
#include "console/numbers.h"
#include "console/picture.h"
#include "console/text_number.h"
#include "fuzz_check.h"

using korvela::fuzz::check;

namespace {

struct PictureShape {
  bool valid = true;
  int whole = 0;
  int decimals = 0;
};

// "#" positions, at most one point, 1 to 24 positions in all.
PictureShape shapeOf(const std::string& picture) {
  PictureShape shape;
  bool point = false;
  for (char c : picture) {
    if (c == '#')
      ++(point ? shape.decimals : shape.whole);
    else if (c == '.' && !point)
      point = true;
    else
      shape.valid = false;
  }
  const int positions = shape.whole + shape.decimals;
  if (positions == 0 || positions > 24) shape.valid = false;
  return shape;
}

// Reading a text back: within `relative` of the value, or `absolute` for values near zero.
bool near(double shown, double value, double relative, double absolute) {
  return std::fabs(shown - value) <= relative * std::fabs(value) + absolute;
}

template <typename Real>
void checkPlain(Real value, int digits) {
  std::string text;
  try {
    text = korvela::numberText(value);
  } catch (const korvela::Failure& f) {
    check(!std::isfinite(value) && f.number() == korvela::error::overflow,
          "only a non-finite value fails");
    return;
  }
  check(std::isfinite(value), "a non-finite value fails");
  check(text.size() >= 2 && (text[0] == ' ' || text[0] == '-'), "a sign position", text);
  check((text[0] == '-') == (value < 0), "the sign is the value's", text);
  check(text.size() <= static_cast<std::size_t>(digits) + 7, "no longer than the digits allow",
        text);
  const double shown = korvela::textNumber(text);
  // 16 digits of the largest doubles round past the double range.
  if (std::isinf(shown) && digits == 16 && std::fabs(value) > 1.7976931348623e308) return;
  const double relative = digits == 16 ? 1e-15 : 6e-7;
  check(near(shown, static_cast<double>(value), relative, 1e-320), "reads back as the value", text);
}

template <typename Real>
void checkPicture(const std::string& picture, Real value, int digits) {
  const auto shape = shapeOf(picture);
  std::string text;
  try {
    text = korvela::pictureText(picture, value);
  } catch (const korvela::Failure& f) {
    check(!shape.valid || !std::isfinite(value), "only a bad picture or value fails", picture);
    check(
        f.number() == (shape.valid ? korvela::error::overflow : korvela::error::argumentOutOfRange),
        "the failure's number", picture);
    return;
  }
  check(shape.valid && std::isfinite(value), "a bad picture or value fails", picture);
  const std::size_t width = static_cast<std::size_t>(shape.whole) +
                            (shape.decimals > 0 ? static_cast<std::size_t>(shape.decimals) + 1 : 0);
  const double v = static_cast<double>(value);
  const double half = 0.5 * std::pow(10.0, -shape.decimals);
  if (text.front() != '%') {
    check(text.size() == width, "fills the picture exactly", text);
    check(near(korvela::textNumber(text), v, 1e-15, half * (1 + 1e-9)), "shows the value", text);
    return;
  }
  const std::string rest = text.substr(1);
  const bool exponent = rest.find_first_of("ED") != std::string::npos;
  if (exponent) {
    check(rest.find(digits == 16 ? 'D' : 'E') != std::string::npos, "the precision's letter", text);
    const double shown = korvela::textNumber(rest);
    if (std::isinf(shown) && digits == 16) return;  // 16 digits of the largest doubles
    check(near(shown, v, digits == 16 ? 1e-15 : 6e-7, 0), "the exponent form shows the value",
          text);
    return;
  }
  // Too wide by at most four positions: all the digits, after the "%".
  check(rest.size() > width && rest.size() <= width + 4, "too wide by at most four", text);
  check(near(korvela::textNumber(rest), v, 1e-15, half * (1 + 1e-9)), "shows the wider value",
        text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const auto mode = in.ConsumeIntegral<std::uint8_t>();
  const auto d = in.ConsumeFloatingPoint<double>();
  const auto bits = in.ConsumeIntegral<std::uint64_t>();
  double raw;
  static_assert(sizeof raw == sizeof bits);
  __builtin_memcpy(&raw, &bits, sizeof raw);
  // Either a value spread over the whole range or any bit pattern (NaNs and infinities too).
  const double value = (mode & 1) ? raw : d;
  const auto single = static_cast<float>(std::clamp(value, -3.4e38, 3.4e38));
  const float anySingle = std::isfinite(value) ? single : static_cast<float>(value);

  std::string picture = in.ConsumeRemainingBytesAsString();
  if (mode & 2) {
    // Mostly well-formed pictures: each byte a position or the point.
    for (auto& c : picture)
      c = (static_cast<std::uint8_t>(c) % 5 == 0) ? '.' : '#';
    if (picture.size() > 26) picture.resize(static_cast<std::size_t>(mode % 27));
  }

  const auto whole16 = static_cast<std::int16_t>(bits);
  const auto whole32 = static_cast<std::int32_t>(bits);
  check(korvela::textNumber(korvela::numberText(whole16)) == whole16, "16-bit reads back");
  check(korvela::textNumber(korvela::numberText(whole32)) == whole32, "32-bit reads back");
  checkPlain(value, 16);
  checkPlain(anySingle, 7);
  checkPicture(picture, value, 16);
  checkPicture(picture, anySingle, 7);
  return 0;
}

#include "console/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console/failure.h"

namespace korvela {

namespace {
// No double has more than 767 significant decimal digits, so this precision prints every
// expansion in full.
constexpr int fullPrecision = 800;

// Enough digits for the exact expansion of this value: m × 2^e with m odd ends in the digit for
// 10^e when e < 0, so the expansion runs from the first digit (10^floor(log10 |v|)) down to there;
// a whole number needs no more than its own digits. One digit over guards log10's rounding.
int exactPrecision(double value) {
  if (value == 0) return 1;
  int exponent2;
  const double fraction = std::frexp(std::fabs(value), &exponent2);
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  exponent2 -= 53;
  while ((mantissa & 1) == 0) {
    mantissa >>= 1;
    ++exponent2;
  }
  const int first = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  const int digits = exponent2 >= 0 ? first + 1 : first - exponent2 + 1;
  return std::min(std::max(digits, 1) + 1, fullPrecision);
}

void dropTrailingZeros(Decimal& d) {
  const auto last = d.digits.find_last_not_of('0');
  const auto keep = last == std::string::npos ? 0 : last + 1;
  d.exponent += static_cast<int>(d.digits.size() - keep);
  d.digits.resize(keep);
  if (d.digits.empty()) d.exponent = 0;
}

// Keeps the first `keep` digits (none when keep <= 0) and rounds on the first digit dropped.
void roundKeeping(Decimal& d, int keep) {
  const int count = static_cast<int>(d.digits.size());
  if (keep >= count) return;
  const bool up = keep >= 0 && d.digits[static_cast<std::size_t>(keep)] >= '5';
  const int kept = std::max(keep, 0);
  d.exponent += count - kept;
  d.digits.resize(static_cast<std::size_t>(kept));
  if (up) {
    auto i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9')
      d.digits[--i] = '0';
    if (i == 0)
      d.digits.insert(d.digits.begin(), '1');  // 99.9 → 100: one digit more
    else
      ++d.digits[i - 1];
  }
  dropTrailingZeros(d);
}
}  // namespace

Decimal exactDecimal(double value) {
  // An infinity or NaN reaches here only from an overflowed computation.
  if (!std::isfinite(value)) raiseFailure(error::overflow);
  // to_chars writes "d.ddd…e±xx" whatever the locale, and exactly at any precision.
  char text[fullPrecision + 16];
  const auto end = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::scientific,
                                 exactPrecision(value))
                       .ptr;
  *end = '\0';
  Decimal d;
  const char* p = text;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; *p != 'e'; ++p)
    if (*p != '.') d.digits.push_back(*p);
  const int firstDigitPower = std::atoi(p + 1);
  d.exponent = firstDigitPower - static_cast<int>(d.digits.size() - 1);
  dropTrailingZeros(d);
  d.negative = d.negative && !d.digits.empty();  // -0 is no negative number
  return d;
}

Decimal workingDecimal(double value) {
  Decimal d = exactDecimal(value);
  roundToSignificant(d, workingDigits);
  return d;
}

void roundToSignificant(Decimal& d, int significant) {
  roundKeeping(d, significant);
}

void roundToDecimals(Decimal& d, int decimals) {
  // The digit for 10^-decimals is the one at index size + exponent + decimals - 1.
  roundKeeping(d, static_cast<int>(d.digits.size()) + d.exponent + decimals);
}

std::string wholeDigits(const Decimal& d) {
  if (d.exponent >= 0) {
    if (d.digits.empty()) return "";
    return d.digits + std::string(static_cast<std::size_t>(d.exponent), '0');
  }
  const int whole = static_cast<int>(d.digits.size()) + d.exponent;
  return whole > 0 ? d.digits.substr(0, static_cast<std::size_t>(whole)) : "";
}

std::string fractionDigits(const Decimal& d, int width) {
  std::string fraction;
  if (d.exponent < 0) {
    const int count = static_cast<int>(d.digits.size());
    const int after = -d.exponent;
    if (after > count)
      fraction = std::string(static_cast<std::size_t>(after - count), '0') + d.digits;
    else
      fraction = d.digits.substr(static_cast<std::size_t>(count - after));
  }
  if (static_cast<int>(fraction.size()) < width)
    fraction.append(static_cast<std::size_t>(width) - fraction.size(), '0');
  return fraction;
}

std::string exponentText(const Decimal& d, char letter) {
  if (d.digits.empty()) return std::string("0") + letter + "+00";
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) text += '.' + d.digits.substr(1);
  const int power = d.exponent + static_cast<int>(d.digits.size()) - 1;
  char tail[16];
  std::snprintf(tail, sizeof tail, "%c%c%02d", letter, power < 0 ? '-' : '+',
                power < 0 ? -power : power);
  return text + tail;
}

}  // namespace korvela

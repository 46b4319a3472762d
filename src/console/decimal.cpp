#include "console/decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "console/failure.h"

namespace korvela {

namespace {

// A whole number in limbs of nine decimal digits, the lowest first: the exact expansion of a
// double is such a number times a power of ten.
using Limbs = std::vector<std::uint32_t>;
constexpr std::uint32_t limbBase = 1'000'000'000;

void multiply(Limbs& n, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (auto& limb : n) {
    const std::uint64_t x = std::uint64_t{limb} * factor + carry;  // below 2^64
    limb = static_cast<std::uint32_t>(x % limbBase);
    carry = x / limbBase;
  }
  for (; carry != 0; carry /= limbBase)
    n.push_back(static_cast<std::uint32_t>(carry % limbBase));
}

// n times base^power, in factors that keep every limb's product below 2^64.
void multiplyByPower(Limbs& n, std::uint32_t base, int power) {
  const int step = base == 2 ? 31 : 13;  // 2^31 and 5^13 both fit 32 bits
  std::uint32_t stepFactor = 1;
  for (int i = 0; i < step; ++i)
    stepFactor *= base;
  for (; power >= step; power -= step)
    multiply(n, stepFactor);
  std::uint32_t rest = 1;
  for (int i = 0; i < power; ++i)
    rest *= base;
  if (rest != 1) multiply(n, rest);
}

std::string digitsOf(const Limbs& n) {
  std::string text = std::to_string(n.back());
  for (auto i = n.size() - 1; i-- > 0;) {
    const std::string limb = std::to_string(n[i]);
    text.append(9 - limb.size(), '0');
    text += limb;
  }
  return text;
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
  Decimal d;
  if (value == 0) return d;  // -0 is no negative number
  d.negative = value < 0;
  // |value| = m × 2^e with m a whole number of 53 bits; for e < 0 that is m × 5^-e × 10^e, so
  // the digits are those of a whole number either way, and exact.
  int exponent2;
  const double fraction = std::frexp(std::fabs(value), &exponent2);
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  exponent2 -= 53;
  Limbs n;
  for (; mantissa != 0; mantissa /= limbBase)
    n.push_back(static_cast<std::uint32_t>(mantissa % limbBase));
  if (exponent2 >= 0) {
    multiplyByPower(n, 2, exponent2);
  } else {
    multiplyByPower(n, 5, -exponent2);
    d.exponent = exponent2;
  }
  d.digits = digitsOf(n);
  dropTrailingZeros(d);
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

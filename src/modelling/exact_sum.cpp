/*
 * Adds fractions without rounding or overflow on the way, by holding numerator and denominator as
 * vectors of digits. Results of the helpers are trimmed of leading zeros, so zero is the empty
 * vector. Rounding leaves the sum unchanged, and more terms may follow it.
 */
#include "modelling/exact_sum.h"

#include <algorithm>

#include "console/failure.h"

namespace korvela {

namespace {

using Natural = ExactSum::Natural;

void trim(Natural& n) {
  while (!n.empty() && n.back() == 0)
    n.pop_back();
}

Natural timesSmall(const Natural& a, std::uint32_t b) {
  Natural out;
  std::uint64_t carry = 0;
  for (const std::uint32_t digit : a) {
    // The largest product plus the largest carry is still below 2^64.
    const std::uint64_t product = std::uint64_t{digit} * b + carry;
    out.push_back(static_cast<std::uint32_t>(product));
    carry = product >> 32;
  }
  out.push_back(static_cast<std::uint32_t>(carry));
  trim(out);
  return out;
}

Natural sum(const Natural& a, const Natural& b) {
  Natural out;
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::uint64_t s = (i < a.size() ? a[i] : 0ULL) + (i < b.size() ? b[i] : 0ULL) + carry;
    out.push_back(static_cast<std::uint32_t>(s));
    carry = s >> 32;
  }
  out.push_back(static_cast<std::uint32_t>(carry));
  trim(out);
  return out;
}

Natural times(const Natural& a, std::uint64_t b) {
  const Natural low = timesSmall(a, static_cast<std::uint32_t>(b));
  Natural high = timesSmall(a, static_cast<std::uint32_t>(b >> 32));
  if (!high.empty()) high.insert(high.begin(), 0);  // × 2^32
  return sum(low, high);
}

bool notAbove(const Natural& a, const Natural& b) {
  // Lengths decide only because both numbers are trimmed; equal lengths are compared from the most
  // significant digit, at the back.
  if (a.size() != b.size()) return a.size() < b.size();
  return !std::lexicographical_compare(b.rbegin(), b.rend(), a.rbegin(), a.rend());
}

}  // namespace

void ExactSum::add(Rational term) {
  if (term < 0) raiseFailure(error::argumentOutOfRange);
  const auto p = static_cast<std::uint64_t>(term.numerator());
  const auto q = static_cast<std::uint64_t>(term.denominator());
  // The numerator comes first, as it needs the old denominator. Nothing is reduced: 1/2 and 1/6
  // give 8/12, which rounds to 1.
  numerator_ = sum(times(numerator_, q), times(denominator_, p));
  denominator_ = times(denominator_, q);
}

std::int64_t ExactSum::roundHalfUp() const {
  // floor((2N + D) / 2D): the largest q with q × 2D <= 2N + D, found bit by bit.
  const Natural twice = times(denominator_, 2);
  const Natural top = sum(times(numerator_, 2), denominator_);
  std::uint64_t q = 0;
  // Starting at bit 62 keeps the result within a signed 64-bit number, so the rounded sum must lie
  // below 2^63.
  for (int bit = 62; bit >= 0; --bit) {
    const std::uint64_t trial = q | (std::uint64_t{1} << bit);
    if (notAbove(times(twice, trial), top)) q = trial;
  }
  return static_cast<std::int64_t>(q);
}

}  // namespace korvela

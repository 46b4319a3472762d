// A sum of fractions rounded once at the end. Each term fits a Rational, but the common
// denominator of a dozen unrelated ones (the durations of drips at their whole drop rates) runs
// to hundreds of bits, so the sum is kept in natural numbers of any length.
#pragma once

#include <cstdint>
#include <vector>

#include "modelling/rational.h"

namespace korvela {

class ExactSum {
 public:
  // A term below 0 fails with 5: the sum holds durations and volumes, never less than nothing.
  void add(Rational term);
  // The sum's nearest whole number, an exact half up.
  std::int64_t roundHalfUp() const;

  // Natural numbers as base-2^32 digits, least significant first.
  using Natural = std::vector<std::uint32_t>;

 private:
  Natural numerator_{};
  Natural denominator_{1};
};

}  // namespace korvela

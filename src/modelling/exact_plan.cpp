#include "modelling/exact_plan.h"

#include <cmath>
#include <cstdlib>

#include "console/decimal.h"

namespace korvela {

namespace {
constexpr int singleDigits = 7;
}

Rational typedVolume(float volume) {
  Decimal d = exactDecimal(volume);
  roundToSignificant(d, singleDigits);
  Rational value = std::atoll(d.digits.c_str());
  for (int e = d.exponent; e > 0; --e)
    value = value * 10;
  for (int e = d.exponent; e < 0; ++e)
    value = value / 10;
  return d.negative ? Rational(0) - value : value;
}

Rational evenShare(const InfusionPlan& plan) {
  // Hours and the number of drips are whole numbers: the dialogue takes them rounded down.
  return {std::llround(double{plan.totalHours} * 60.0), std::llround(double{plan.dripCount})};
}

Rational dripMinutes(const InfusionPlan& plan, const DripSchedule& schedule, int drip) {
  const Rational share = evenShare(plan);
  // Moves are whole minutes, and the stored minutes lie within a thousandth of a minute of the
  // exact ones (single precision near 2160 minutes, a rounding at most once a power of two), so
  // the nearest whole number of minutes moved is the number moved.
  const double stored = schedule.minutes[static_cast<std::size_t>(drip)];
  const double shareValue =
      static_cast<double>(share.numerator()) / static_cast<double>(share.denominator());
  return share + std::llround(stored - shareValue);
}

}  // namespace korvela

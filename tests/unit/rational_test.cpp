// The exact arithmetic under the bedside figures: fractions, halves up, pictures, long sums, and
// the volumes and minutes of a plan as exact values.
#include "modelling/rational.h"

#include <gtest/gtest.h>

#include <limits>

#include "console/failure.h"
#include "console/numbers.h"
#include "console/picture.h"
#include "modelling/exact_plan.h"
#include "modelling/exact_sum.h"
#include "support/failure_of.h"
#include "support/plans.h"

namespace korvela {
namespace {

using testing::failureOf;

// A fraction is reduced as it is built and its sign sits on the numerator: 6/-4 is stored as -3/2,
// with denominator 2. A zero denominator and division by a zero fraction both fail with
// divisionByZero.
TEST(Rational, LowestTermsAndArithmetic) {
  EXPECT_EQ(Rational(6, -4), Rational(-3, 2));
  EXPECT_EQ(Rational(-3, 2).denominator(), 2);
  EXPECT_EQ(Rational(0, 7), Rational(0));
  EXPECT_EQ(Rational(1, 6) + Rational(1, 3), Rational(1, 2));
  EXPECT_EQ(Rational(1, 6) - Rational(1, 3), Rational(-1, 6));
  EXPECT_EQ(Rational(2, 3) * Rational(9, 4), Rational(3, 2));
  EXPECT_EQ(Rational(2, 3) / Rational(4, 9), Rational(3, 2));
  EXPECT_LT(Rational(1, 3), Rational(1, 2));
  EXPECT_GT(Rational(-1, 3), Rational(-1, 2));
  EXPECT_EQ(failureOf([] { return Rational(1, 0); }), error::divisionByZero);
  EXPECT_EQ(failureOf([] { return Rational(1) / Rational(0); }), error::divisionByZero);
  // Half the largest 64-bit value, 2^62 - 1. Doubled it is 2^63 - 2, which still fits, so in the
  // chained sum only the second addition overflows. Tripled it cannot fit, and the result must be
  // a failure, not a wrapped number.
  const Rational big(std::numeric_limits<std::int64_t>::max() / 2);
  EXPECT_EQ(failureOf([&] { return big * 3; }), error::overflow);
  EXPECT_EQ(failureOf([&] { return big + big + big; }), error::overflow);
  // Crosswise cancelling keeps a product in range whose factors are large.
  EXPECT_EQ(Rational(1, 3'000'000'000) * Rational(6'000'000'000), Rational(2));
}

TEST(Rational, HalvesRoundUp) {
  const struct {
    Rational value;
    // The two roundings treat a negative half differently. nearest goes up towards positive
    // infinity, so -7/2 gives -3, while tenths goes away from zero, so -176.45 is -1764.5 tenths
    // and gives -1765.
    std::int64_t floor, nearest, tenths;
  } cases[] = {
      {Rational(7, 2), 3, 4, 35},
      {Rational(-7, 2), -4, -3, -35},
      {Rational(3529, 20), 176, 176, 1765},  // 176.45: up in the last place
      {Rational(-3529, 20), -177, -176, -1765},
      {Rational(1, 3), 0, 0, 3},
      {Rational(2, 3), 0, 1, 7},
      {Rational(1, 20), 0, 0, 1},
      {0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(floorOf(c.value), c.floor) << c.value.numerator() << "/" << c.value.denominator();
    EXPECT_EQ(roundHalfUp(c.value), c.nearest) << c.value.numerator();
    // The second argument is the count of decimal places, so the result is in tenths: 1/20 is half
    // a tenth and becomes 1.
    EXPECT_EQ(roundedUnits(c.value, 1), c.tenths) << c.value.numerator();
  }
}

// A value too wide for its picture is printed in full behind a "%": 274890/7 is exactly 39270,
// five digits where "####.#" has room for four. A minus sign takes one of the digit places, and
// -3/4 rounds away from zero to -0.8.
TEST(Rational, PicturesFromTheExactValue) {
  const struct {
    const char* picture;
    Rational value;
    const char* text;
  } cases[] = {
      {"####.#", Rational(3529, 20), " 176.5"},    {"####.#", Rational(4123, 2), "2061.5"},
      {"####", Rational(4123, 2), "2062"},         {"##.#", Rational(60, 7), " 8.6"},
      {"##.#", Rational(1, 20), " 0.1"},           {"##.#", Rational(1, 21), " 0.0"},
      {"####.#", Rational(274890, 7), "%39270.0"}, {"##", 7, " 7"},
      {"####.#", Rational(-3, 4), "  -0.8"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pictureText(c.picture, c.value), c.text) << c.picture << " " << c.text;
  // Where the binary value is exact, both roads give the same text, the "%" forms included.
  const struct {
    // Each of these is a multiple of a quarter, so the double holds it without error and any
    // difference between the two texts would come from the formatting itself.
    double value;
    const char* texts[3];  // in "##.#", "####.#" and "####"
  } exact[] = {
      {0.0, {" 0.0", "   0.0", "   0"}},
      {0.25, {" 0.3", "   0.3", "   0"}},
      {12.5, {"12.5", "  12.5", "  13"}},
      {999.75, {"%999.8", " 999.8", "1000"}},
      {123456.5, {"%123456.5", "%123456.5", "%123457"}},
      {1e9 + 0.5, {"%1.0000000005D+09", "%1.0000000005D+09", "%1.0000000005D+09"}},
  };
  const char* pictures[] = {"##.#", "####.#", "####"};
  for (const auto& e : exact)
    for (std::size_t p = 0; p < 3; ++p) {
      // Four times the value is a whole number here, so the cast drops nothing: 999.75 becomes
      // 3999/4.
      EXPECT_EQ(pictureText(pictures[p], Rational(static_cast<std::int64_t>(e.value * 4), 4)),
                e.texts[p])
          << pictures[p] << " " << e.value;
      EXPECT_EQ(pictureText(pictures[p], e.value), e.texts[p]) << pictures[p] << " " << e.value;
    }
}

// For each prime p the three terms (p-1)/p, 1/(7p) and 6/(7p) make exactly 1, so the six primes
// make 6. The running sum needs far more than 64 bits on the way, which a single Rational could
// not hold.
TEST(ExactSum, ADozenUnrelatedDenominatorsAndAHalf) {
  // Six pairs p-1/p + 1/p of primes near 600 000 make 6; their common denominator is ~115 bits.
  const std::int64_t primes[] = {599'999, 600'011, 600'043, 600'053, 600'071, 600'073};
  ExactSum whole, half, belowHalf;
  for (const auto p : primes)
    for (ExactSum* sum : {&whole, &half, &belowHalf}) {
      sum->add(Rational(p - 1, p));
      sum->add(Rational(1, p * 7));
      sum->add(Rational(6, p * 7));
    }
  half.add(Rational(1, 2));
  // Less than a half by 1 / (2 × 599 999 × 600 011), far below any binary double's reach here.
  belowHalf.add(Rational(1, 2) - Rational(1, 2 * primes[0] * primes[1]));
  // The three sums are 6, 6 1/2 and a hair under 6 1/2. Only the exact half may reach 7, so an
  // error of even one part in 10^12 would show in the last two.
  EXPECT_EQ(whole.roundHalfUp(), 6);
  EXPECT_EQ(half.roundHalfUp(), 7);
  EXPECT_EQ(belowHalf.roundHalfUp(), 6);
  ExactSum empty;
  EXPECT_EQ(empty.roundHalfUp(), 0);
  // The sum takes no negative terms; -1/2 is refused with a failure.
  EXPECT_EQ(failureOf([&] { empty.add(Rational(-1, 2)); }), error::argumentOutOfRange);
}

// A float cannot hold 100.2 exactly, so typedVolume has to give back the short decimal the user
// entered, 1002/10, and not the binary fraction nearest to it.
TEST(ExactPlan, VolumesAsTypedAndMinutesAsFractions) {
  const struct {
    float volume;
    Rational typed;
  } volumes[] = {{100.2f, Rational(1002, 10)},
                 {9999.9f, Rational(99999, 10)},
                 {10, 10},
                 {12.7125f, Rational(127125, 10000)},
                 {1028.5f, Rational(2057, 2)},
                 {89.7f, Rational(897, 10)},
                 {4123.4f, Rational(41234, 10)}};
  for (const auto& v : volumes)
    EXPECT_EQ(typedVolume(v.volume), v.typed) << v.volume;

  // One hour over seven drips is 60/7 minutes each, which has no finite binary form. Comparing as
  // Rational demands the fraction itself, where a nearly right value would not pass.
  const auto plan = testing::planOf(1, std::vector<float>(7, 100));
  auto schedule = testing::evenSchedule(plan);
  EXPECT_EQ(evenShare(plan), Rational(60, 7));
  for (int i = 0; i < 7; ++i)  // Left seven times: drip 1 to 11/7, drip 2 to 109/7
    testing::pressLeft(plan, schedule);
  EXPECT_EQ(dripMinutes(plan, schedule, 1), Rational(11, 7));
  EXPECT_EQ(dripMinutes(plan, schedule, 2), Rational(109, 7));
  // Drip 3 lies outside the selected pair, so it keeps the even share.
  EXPECT_EQ(dripMinutes(plan, schedule, 3), Rational(60, 7));
}

}  // namespace
}  // namespace korvela

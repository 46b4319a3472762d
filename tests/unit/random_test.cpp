#include "console/random.h"

#include <gtest/gtest.h>

#include "support/scripted_console.h"

namespace korvela {
namespace {

class Random : public testing::ScriptedConsole {};

TEST_F(Random, SequenceFromTheStartState) {
  // x1 = (327680 * 16598013 + 12820163) mod 2^24 = 11837123, and on.
  EXPECT_EQ(randomNumber(), 11837123 / 16777216.0f);
  EXPECT_EQ(randomNumber(), 8949370 / 16777216.0f);
  EXPECT_EQ(randomNumber(), 9722709 / 16777216.0f);
}

TEST_F(Random, SeedReplacesTheMiddleBitsAndKeepsTheLowByte) {
  // 43200.5 is 0x40E5181000000000: the top words 0x40E5 ^ 0x1810 = 0x58F5 become bits 8-23,
  // the low byte of 327680 (0x00) stays.
  seedRandom(43200.5);
  EXPECT_EQ(randomNumber(), 13418435 / 16777216.0f);
  EXPECT_EQ(randomNumber(), 273274 / 16777216.0f);
  resetConsole();
  randomNumber();  // the state's low byte is now 0xC3 (11837123 = 0xB49EC3)
  seedRandom(43200.5);
  const float a = randomNumber();
  resetConsole();
  seedRandom(43200.5);
  EXPECT_NE(a, randomNumber()) << "the low byte carries over a reseed";
}

TEST_F(Random, ValuesStayInTheUnitInterval) {
  for (int i = 0; i < 100000; ++i) {
    const float v = randomNumber();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
  }
}

TEST_F(Random, SecondsSinceMidnightHasHundredths) {
  term.setTimeOfDay(std::chrono::milliseconds(3723456));  // 01:02:03.456
  EXPECT_FLOAT_EQ(secondsSinceMidnight(), 3723.45f);
}

}  // namespace
}  // namespace korvela

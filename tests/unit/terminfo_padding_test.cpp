#include "platform/terminfo_padding.h"

#include <gtest/gtest.h>

namespace korvela {
namespace {

TEST(TerminfoPadding, IsTakenOutAndEverythingElseKept) {
  struct Case {
    const char* capability;
    const char* written;
  };
  const Case cases[] = {
      {"\x1b[m\x0f$<2>", "\x1b[m\x0f"},  // vt100's sgr0
      {"\x1b[25;1H$<5>", "\x1b[25;1H"},  // vt100's cup, as tiparm leaves it
      {"$<1.5*/>\x1b[K$<3>", "\x1b[K"},
      {"$<10/>x$<.5>", "x$<.5>"},  // a number must start the padding
      {"$<>", "$<>"},
      {"$<5", "$<5"},
      {"a$<5x>b", "a$<5x>b"},
      {"$$<5>", "$"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(withoutPadding(c.capability), c.written) << ::testing::PrintToString(c.capability);
}

}  // namespace
}  // namespace korvela

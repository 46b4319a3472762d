// The panel's rows when a figure is too wide for its column or means nothing: units stay whole,
// the columns that no longer fit are left out, and a drip that runs never shows 0 in 15 s; the
// reading's mark never touches a volume.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/strings.h"
#include "platform/keys.h"
#include "shell/startup.h"
#include "support/bedside_console.h"

namespace korvela {
namespace {

using testing::screenText;
using testing::text;

class BedsideRows : public testing::BedsideConsole {
 protected:
  void panel(const std::vector<std::string>& answers, int leftMoves, int factorPresses) {
    answerThePlan(answers);
    for (int i = 0; i < leftMoves; ++i)
      term.extended(scan::left);
    term.extended(scan::f5);
    for (int i = 0; i < factorPresses; ++i)
      term.extended(scan::f6);
    run();
  }
  static std::string rates(int row) { return text(screenPage(0), row, 37, 80); }
};

TEST_F(BedsideRows, RatesTooWideForTheirColumns) {
  // 9999.9 mL in 1 minute and in 59, at 60 drops a mL (F6 once from 20).
  panel({"1", "2", "9999.9", "9999.9"}, 29, 1);
  EXPECT_EQ(rates(5), "%599994.0 мл/ч %599994 кап/мин             ║");
  EXPECT_EQ(rates(6), "%10169.4 мл/ч %10169 кап/мин %2542 за 15 с ║");
}

TEST_F(BedsideRows, FewerThanFourDropsAMinute) {
  // 10.2 mL over 408 min: 1 drop a minute, none in most quarters of a minute.
  panel({"34", "5", "10.2", "10.2", "10.2", "10.2", "10.2"}, 0, 0);
  EXPECT_EQ(rates(5), "   1.5 мл/ч    1 кап/мин  -- за 15 с 60.0 с║");
}

// The mark after the drip's number, or before it where a volume of thousands would follow it
// with no blank between (" 2*9999.9" reads as a product).
TEST_F(BedsideRows, TheReadingsMarkKeepsABlankBeforeTheVolume) {
  std::vector<std::string> twelve(12, "100");
  twelve.back() = "9999.9";
  const struct {
    std::vector<std::string> volumes;
    int hours;
    const char* time;
    const char* drip;
    const char* expected;  // columns 2-14 of the drip's row
  } cases[] = {
      {{"500", "999.9", "500", "500"}, 24, "15:00", "2", "  2* 999.9 мл"},
      {{"500", "1000", "500", "500"}, 24, "15:00", "2", "* 2 1000.0 мл"},
      {{"500", "9999.9", "500", "500"}, 24, "15:00", "2", "* 2 9999.9 мл"},
      {twelve, 36, "18:00 +1", "12", "*12 9999.9 мл"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    restart();
    std::vector<std::string> answers = {std::to_string(c.hours), std::to_string(c.volumes.size())};
    answers.insert(answers.end(), c.volumes.begin(), c.volumes.end());
    answerThePlan(answers);
    term.extended(scan::f5).extended(scan::f7);
    for (const char* answer : {c.time, c.drip, "100"})
      term.type(answer).character(keyEnter);
    run();
    const int row = 4 + std::stoi(c.drip);
    EXPECT_EQ(text(screenPage(0), row, 2, 14), c.expected) << screenText(screenPage(0));
    const int mark = static_cast<int>(std::string_view(c.expected).find('*')) + 2;
    EXPECT_EQ(testing::attributeAt(row, mark), 0x4E) << "in the alert colours";
  }
}

}  // namespace
}  // namespace korvela

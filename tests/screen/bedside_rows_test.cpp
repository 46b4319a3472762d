// The panel's rows when a figure is too wide for its column or means nothing: units stay whole,
// the columns that no longer fit are left out, and a drip that runs never shows 0 in 15 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/strings.h"
#include "modelling/bedside_panel.h"
#include "platform/keys.h"
#include "shell/startup.h"
#include "support/bedside_console.h"

namespace korvela {
namespace {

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

}  // namespace
}  // namespace korvela

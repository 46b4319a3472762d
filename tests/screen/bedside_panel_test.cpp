#include "modelling/bedside_panel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "console/strings.h"
#include "modelling/bedside_sheet.h"
#include "modelling/resultscreen.h"
#include "shell/startup.h"
#include "support/fake_spooler.h"
#include "support/scripted_console.h"

namespace korvela {
namespace {

using testing::attributeAt;
using testing::rowText;

constexpr std::uint8_t f4 = 62, f5 = 63, f6 = 64;

class BedsidePanel : public testing::ScriptedConsole {
 protected:
  void SetUp() override {
    ScriptedConsole::SetUp();
    bedsideSettings = {};
    term.setTimeOfDay(std::chrono::hours(8) + std::chrono::seconds(10));
  }
  void plan(const std::vector<std::string>& lines) {
    term.character(' ');
    for (const auto& line : lines)
      term.type(line).character(keyEnter);
  }
  void typicalRoad() { plan({"24", "4", "500", "500", "500", "500"}); }
  void run() {
    runUntilScriptEnds([] { startUp(); });
  }
  static std::string dump() {
    std::string s;
    for (int r = 1; r <= 25; ++r)
      s += "|" + cp866ToUtf8(rowText(r)) + "|\n";
    return s;
  }
};

TEST_F(BedsidePanel, Dump) {
  typicalRoad();
  term.extended(f5);
  run();
  std::printf("%s", dump().c_str());
}

}  // namespace
}  // namespace korvela
namespace korvela {
TEST(SheetDump, Typical) {
  testing::TempDir d;
  InfusionPlan plan;
  plan.totalHours = 24;
  plan.dripCount = 4;
  for (int i = 1; i <= 4; ++i) plan.volume[static_cast<std::size_t>(i)] = 500;
  DripSchedule s;
  splitEvenly(plan, s);
  BedsideSettings set{true, 480, {2026, 12, 23}, 20};
  std::printf("%s", cp866ToUtf8(bedsideSheetText(plan, s, set)).c_str());
}
}

// The bedside sheet's bytes: the worked plan against its fixture, and every line within a page
// of 80 columns whatever the plan.
#include "modelling/bedside_sheet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "console/cp866.h"
#include "support/plans.h"
#include "support/scripted_console.h"

namespace korvela {
namespace {

using testing::documentLines;
using testing::planOf;

// The fixture is kept readable, in UTF-8 with plain line ends; the sheet is CP866 with CR LF.
std::string fixture(const char* name) {
  std::ifstream in(std::string(KORVELA_SOURCE_DIR "/tests/fixtures/") + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  std::string bytes;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = decodeUtf8(text, i);
    if (*c == U'\n') {
      bytes += "\r\n";
      continue;
    }
    bytes += static_cast<char>(cp866Byte(*c).value());
  }
  return bytes;
}

class BedsideSheet : public testing::ScriptedConsole {};

TEST_F(BedsideSheet, TheWorkedPlanByteForByte) {
  const auto plan = planOf(24, {500, 500, 500, 500});
  DripSchedule schedule;
  splitEvenly(plan, schedule);
  const BedsideSettings settings{true, 8 * 60, {2026, 12, 23}, 20};
  EXPECT_EQ(bedsideSheetText(plan, schedule, settings), fixture("bedside_sheet_typical.txt"));
}

TEST_F(BedsideSheet, EveryLineFitsEightyColumns) {
  const struct {
    InfusionPlan plan;
    int factor;
    std::vector<const char*> phrases;
  } cases[] = {
      {planOf(2, std::vector<float>(12, 9999.9f)),
       60,
       {"Больше 200 мл/ч, проверьте назначение: все капельницы",
        "Система                        : при 60 кап/мл - ВНИМАНИЕ: не 20 кап/мл!"}},
      {planOf(36, {10, 9999.9f}),
       10,
       {"Висит дольше 24 час.", "0 кап/мин: капельница не пойдет: № 1", "при 0 кап/мин не пойдет"}},
      {planOf(36, std::vector<float>(12, 250)),
       20,
       {"Система                        : при 20 кап/мл\r\n", "Предупреждений нет."}},
  };
  for (const auto& c : cases) {
    DripSchedule schedule;
    splitEvenly(c.plan, schedule);
    if (c.plan.dripCount == 2) {  // 10 mL over 30 hours, then the rest over 6
      schedule.minutes[1] = 1800;
      schedule.minutes[2] = 360;
    }
    const auto sheet = bedsideSheetText(c.plan, schedule, {true, 23 * 60 + 30, {}, c.factor});
    const auto utf8 = cp866ToUtf8(sheet);
    for (const auto& line : documentLines(sheet))
      EXPECT_LE(line.size(), 80u) << cp866ToUtf8(line);
    for (auto phrase : c.phrases)
      EXPECT_NE(utf8.find(phrase), std::string::npos) << phrase << "\n" << utf8;
    EXPECT_NE(utf8.find("Рассчитал(а):"), std::string::npos);
    EXPECT_NE(utf8.find("Проверил(а):"), std::string::npos);
  }
}

}  // namespace
}  // namespace korvela

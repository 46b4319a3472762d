#include "modelling/bedside_panel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "console/strings.h"
#include "modelling/bedside_sheet.h"
#include "modelling/dialogue.h"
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
  // A point in the script: the screen there is the one shown when the next key was taken.
  std::size_t here() const { return term.keysLeft(); }
  const ScreenPage& at(std::size_t point) const {
    return point < term.keysTaken() ? term.shownAtKey(point).text : screenPage(0);
  }
  static std::string text(const ScreenPage& page, int row, int from, int to) {
    std::string s;
    for (int c = from; c <= to; ++c)
      s += static_cast<char>(page[static_cast<std::size_t>((row - 1) * 160 + (c - 1) * 2)]);
    return cp866ToUtf8(s);
  }
  static int attribute(const ScreenPage& page, int row, int column) {
    return page[static_cast<std::size_t>((row - 1) * 160 + (column - 1) * 2 + 1)];
  }
  static std::string dump(const ScreenPage& page) {
    std::string s;
    for (int r = 1; r <= 25; ++r)
      s += "|" + text(page, r, 1, 80) + "|\n";
    return s;
  }
};

constexpr const char* prompt = "Время начала, часы:минуты? ";

TEST_F(BedsidePanel, F5OpensThePanelAndEscOrF10GiveTheResultScreenBack) {
  for (TerminalKey leave : {TerminalKey::character(keyEsc), TerminalKey::extended(scan::f10)}) {
    resetConsole();
    term = ScriptedTerminal{};
    term.setTimeOfDay(std::chrono::hours(8) + std::chrono::seconds(10));
    bedsideSettings = {};
    typicalRoad();
    term.extended(scan::left).extended(scan::down);
    const auto result = here();
    term.extended(f5);
    const auto panel = here();
    term.press(leave);
    run();
    const auto& p = at(panel);
    EXPECT_EQ(text(p, 2, 3, 56), "Дата 23.12.2026   Начало 08:00   Система при 20 кап/мл")
        << dump(p);
    EXPECT_EQ(text(p, 3, 3, 49), "Всего 2000.0 мл за 24 час., в среднем 83.3 мл/ч");
    EXPECT_EQ(text(p, 5, 3, 79),
              " 1  500.0 мл  08:00 - 13:59         83.6 мл/ч   28 кап/мин   7 за 15 с  2.1 с");
    EXPECT_EQ(text(p, 6, 17, 35), "13:59 - 20:00      ");
    EXPECT_EQ(text(p, 8, 17, 35), "02:00 +1 - 08:00 +1");
    EXPECT_EQ(text(p, 10, 3, 70),
              "При целых каплях конец в 07:49 +1 вместо 08:00 +1: на 11 мин раньше.");
    EXPECT_EQ(text(p, 12, 3, 21), "Предупреждений нет.");
    EXPECT_EQ(text(p, 25, 1, 80),
              "Esc/F10-выход  F1-Help  F2-гасить  F3-калькул.  F4-начало  F6-кап/мл  F9-печать ");
    EXPECT_EQ(attribute(p, 25, 1), 0x1E);  // key names yellow on blue, texts cyan
    EXPECT_EQ(attribute(p, 25, 8), 0x13);
    EXPECT_EQ(attribute(p, 2, 3), 0x70);  // black on light grey
    EXPECT_EQ(attribute(p, 1, 1), 0x75);  // the frame magenta on light grey
    EXPECT_EQ(term.bells(), 0);
    EXPECT_EQ(screenPage(0), at(result)) << "the result screen, cell for cell";
    EXPECT_EQ(term.keysLeft(), 0u);
  }
}

TEST_F(BedsidePanel, TheStartTimeQuestionTakesGoodAnswersAndRefusesTheRest) {
  typicalRoad();
  term.extended(f5).extended(f4);
  const auto asked = here();
  std::vector<std::pair<std::size_t, std::size_t>> wrongs;
  for (const char* wrong : {"25:00", "8:5", "", "abc", "8:60"}) {
    term.type(wrong).character(keyEnter);
    const auto message = here();
    term.character(' ');
    wrongs.push_back({message, here()});
  }
  term.type("8:05").character(keyEnter);
  const auto taken = here();
  term.extended(f4).type("23:30").character(keyEnter);
  const auto late = here();
  // Esc clears the line; F10 then leaves the question with the start as it was.
  term.extended(f4).type("10:00").character(keyEsc).extended(scan::f10);
  run();

  EXPECT_EQ(text(at(asked), 9, 22, 48), prompt) << dump(at(asked));
  EXPECT_EQ(text(at(asked), 25, 45, 49), "Enter") << "the input box's key hints";
  for (const auto& [message, again] : wrongs) {
    EXPECT_EQ(text(at(message), 12, 34, 45), "Неправильно!") << dump(at(message));
    EXPECT_EQ(text(at(again), 9, 22, 48), prompt) << "asked again";
    EXPECT_EQ(text(at(again), 2, 21, 32), "Начало 08:00");
  }
  EXPECT_EQ(text(at(taken), 2, 21, 32), "Начало 08:05") << dump(at(taken));
  EXPECT_EQ(text(at(taken), 5, 17, 29), "08:05 - 14:05");
  EXPECT_EQ(text(at(taken), 9, 22, 26), "     ") << "the box is gone";
  EXPECT_EQ(text(at(late), 8, 17, 35), "17:30 +1 - 23:30 +1");
  EXPECT_EQ(text(screenPage(0), 2, 21, 32), "Начало 23:30");
  EXPECT_EQ(text(screenPage(0), 25, 1, 7), "Esc/F10");
}

TEST_F(BedsidePanel, TheFactorKeyStepsThroughTheFactorsAndHighlightsTheHeader) {
  typicalRoad();
  term.extended(f5).extended(f6);
  std::vector<std::size_t> points{here()};
  for (int i = 0; i < 3; ++i) {
    term.extended(f6);
    points.push_back(here());
  }
  run();
  const struct {
    const char* factor;
    const char* drops;
  } round[] = {{"при 60 кап/мл", "  83 кап/мин"},
               {"при 10 кап/мл", "  14 кап/мин"},
               {"при 15 кап/мл", "  21 кап/мин"},
               {"при 20 кап/мл", "  28 кап/мин"}};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& p = at(points[i]);
    EXPECT_EQ(text(p, 2, 44, 56), round[i].factor) << dump(p);
    EXPECT_EQ(text(p, 5, 49, 60), round[i].drops);
    const int colour = i < 3 ? 0x4C : 0x70;  // yellow on red unless 20
    for (int c = 44; c <= 56; ++c)
      EXPECT_EQ(attribute(p, 2, c) & 0x70, colour & 0x70) << round[i].factor << " column " << c;
    EXPECT_EQ(attribute(p, 2, 43), 0x70);
  }
  EXPECT_EQ(attribute(at(points[0]), 2, 44), 0x4E);
}

TEST_F(BedsidePanel, StartAndFactorLastUntilTheProgramEnds) {
  typicalRoad();
  term.extended(f5).extended(f6).extended(f4).type("07:15").character(keyEnter);
  term.character(keyEsc).character(keyEsc);  // the panel, then the result screen
  for (int i = 0; i < 4; ++i)
    term.type("250").character(keyEnter);
  term.extended(f5);
  run();
  EXPECT_EQ(text(screenPage(0), 2, 21, 56), "Начало 07:15   Система при 60 кап/мл")
      << dump(screenPage(0));
  EXPECT_EQ(text(screenPage(0), 5, 6, 14), " 250.0 мл");
}

TEST_F(BedsidePanel, TheStartFromTheClockRoundsToTheMinute) {
  using std::chrono::hours, std::chrono::seconds;
  const struct {
    CalendarDate today;
    Nanoseconds time;
    const char* header;
  } cases[] = {
      {{2026, 12, 23}, hours(8) + seconds(29), "Дата 23.12.2026   Начало 08:00"},
      {{2026, 12, 23}, hours(8) + seconds(30), "Дата 23.12.2026   Начало 08:01"},
      // Half a minute before midnight the start is midnight of the next day.
      {{2026, 12, 23}, hours(24) - seconds(30), "Дата 24.12.2026   Начало 00:00"},
      {{2026, 12, 31}, hours(24) - seconds(20), "Дата 01.01.2027   Начало 00:00"},
      {{2028, 2, 28}, hours(24) - seconds(20), "Дата 29.02.2028   Начало 00:00"},
      {{2027, 2, 28}, hours(24) - seconds(20), "Дата 01.03.2027   Начало 00:00"},
      {{2027, 3, 1}, seconds(29), "Дата 01.03.2027   Начало 00:00"},
  };
  for (const auto& c : cases) {
    resetConsole();
    term = ScriptedTerminal{};
    bedsideSettings = {};
    term.setToday(c.today);
    term.setTimeOfDay(c.time);  // the scripted keys take no time
    typicalRoad();
    term.extended(f5);
    run();
    EXPECT_EQ(text(screenPage(0), 2, 3, 32), c.header);
  }
}

TEST_F(BedsidePanel, F1F2AndF3ComeBackToThePanelAsItWas) {
  std::filesystem::copy_file(std::filesystem::path(KORVELA_RUN_DIR) / "kor_help.dat",
                             "kor_help.dat");
  typicalRoad();
  term.extended(f5);
  const auto panel = here();
  term.extended(scan::f1);
  const auto help = here();
  term.character(keyEsc);
  std::vector<std::size_t> back{here()};
  term.extended(scan::f2);
  const auto blanker = here();
  term.character(' ');
  back.push_back(here());
  term.extended(scan::f3);
  const auto calculator = here();
  term.character(keyEsc);
  back.push_back(here());
  // In the start-time box too: the accessory, then the same question again.
  term.extended(f4).extended(scan::f2).character(' ');
  const auto again = here();
  term.extended(scan::f10);
  run();

  EXPECT_EQ(text(at(help), 6, 26, 54), "ПОМОЩЬ: ПАНЕЛЬ У ПОСТЕЛИ (F5)") << dump(at(help));
  EXPECT_EQ(text(at(help), 25, 39, 45), "Esc/F10");
  EXPECT_NE(text(at(blanker), 2, 3, 10), text(at(panel), 2, 3, 10));
  EXPECT_EQ(text(at(calculator), 20, 50, 75), "        КАЛЬКУЛЯТОР       ");
  for (auto point : back)
    EXPECT_EQ(at(point), at(panel)) << dump(at(point));
  EXPECT_EQ(text(at(again), 9, 22, 48), prompt);
  EXPECT_EQ(screenPage(0), at(panel));
  EXPECT_EQ(term.bells(), 0);
}

TEST_F(BedsidePanel, OtherKeysBeep) {
  testing::FakeSpooler lp{dir.path()};
  typicalRoad();
  term.extended(f5).character(keyEnter).character('a').extended(scan::left).extended(f5);
  // The markers typed as characters (Ў is F9's, ў F10's) are no function keys.
  term.character(markerF9).character(markerF10);
  run();
  EXPECT_EQ(term.bells(), 6);
  EXPECT_EQ(lp.runs(), 0);
  EXPECT_EQ(text(screenPage(0), 25, 1, 7), "Esc/F10");
}

TEST_F(BedsidePanel, F5AtAQuestionLeavesTheLineAsItWas) {
  term.character(' ').type("2").extended(f5).type("4").character(keyEnter);
  run();
  EXPECT_EQ(text(screenPage(0), 6, 12, 36), "Сколько всего капельниц? ") << dump(screenPage(0));
  EXPECT_EQ(term.bells(), 0);
}

TEST_F(BedsidePanel, F9PrintsTheSheetAndLeavesTheReportAlone) {
  testing::FakeSpooler lp{dir.path()};
  term.recordEveryFrame(true);
  typicalRoad();
  term.extended(f5);
  const auto panel = here();
  term.extended(scan::f9);
  run();
  ASSERT_EQ(lp.runs(), 1);
  const std::string sheet = testing::fileBytes(dir.path() / bedsideSheetName);
  EXPECT_EQ(sheet, bedsideSheetText(infusionPlan, dripSchedule, bedsideSettings));
  EXPECT_EQ(lp.printed(), cp866ToUtf8(sheet));
  EXPECT_NE(lp.printed().find("ЛИСТ У ПОСТЕЛИ"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "kor_prn_.tmp"));
  EXPECT_EQ(screenPage(0), at(panel)) << "the panel is back after printing";
  bool waited = false;
  for (const auto& frame : term.everyFrame())
    waited = waited || text(frame.text, 15, 22, 58) == " ║      Пожалуйста, подождите!     ║ ";
  EXPECT_TRUE(waited) << "the waiting box was shown while lp ran";
}

}  // namespace
}  // namespace korvela

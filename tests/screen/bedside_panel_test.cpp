/*
 * Drives the bedside panel with scripted keys and checks the text page it shows, the sheet it
 * prints and the beeps. A test queues its keys first, marking points between them with here();
 * run() then plays the script, and at() gives the page as it stood at a point. Tests that play
 * several scripts call restart() before each. Most expected figures follow from the plan
 * typicalRoad() types: four drips of six hours, the first of 500 mL, at 20 drops/mL, started at
 * 08:00.
 */
#include "bedside/state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bedside/sheet.h"
#include "console/strings.h"
#include "modelling/dialogue.h"
#include "modelling/resultscreen.h"
#include "shell/startup.h"
#include "support/bedside_console.h"
#include "support/fake_spooler.h"
#include "support/fixture_document.h"
#include "support/golden_screen.h"

namespace korvela {
namespace {

using testing::attributeAt;
using testing::screenText;
using testing::text;

// The clock at 08:00:10, which the panel's start rounds down.
constexpr auto eightAndTenSeconds = std::chrono::hours(8) + std::chrono::seconds(10);

// The fixture sets the clock before a test queues anything, so a panel opened without a typed
// start begins at 08:00. A test that needs another time sets the clock again before run().
class BedsidePanel : public testing::BedsideConsole {
 protected:
  void SetUp() override {
    BedsideConsole::SetUp();
    term.setTimeOfDay(eightAndTenSeconds);
  }
  // A point in the script: the screen there is the one shown when the next key was taken.
  std::size_t here() const { return term.keysLeft(); }
  // For use after run(). A point behind the last key has no later key to have recorded it, so it
  // gives the final page. That is a reference to the live page, which a further run would change.
  const ScreenPage& at(std::size_t point) const {
    return point < term.keysTaken() ? term.shownAtKey(point).text : screenPage(0);
  }
};

// 27 characters, filling columns 22-48 in the checks below; columns count letters, not UTF-8
// bytes.
constexpr const char* prompt = "Время начала, часы:минуты? ";

TEST_F(BedsidePanel, F5OpensThePanelAndEscOrF10GiveTheResultScreenBack) {
  for (TerminalKey leave : {TerminalKey::character(keyEsc), TerminalKey::extended(scan::f10)}) {
    restart(eightAndTenSeconds);
    typicalRoad();
    // Moves a minute and the selection first, so that a result screen merely drawn afresh would
    // differ from the one that was left.
    term.extended(scan::left).extended(scan::down);
    const auto result = here();
    term.extended(scan::f5);
    const auto panel = here();
    term.press(leave);
    run();
    // The header, the four rows, the whole-drop check, no warnings, the panel's key hints.
    EXPECT_TRUE(testing::isGoldenScreen(at(panel), "bedside_panel"));
    EXPECT_EQ(term.bells(), 0);
    EXPECT_EQ(screenPage(0), at(result)) << "the result screen, cell for cell";
    EXPECT_EQ(term.keysLeft(), 0u);
  }
}

TEST_F(BedsidePanel, TheStartTimeQuestionTakesGoodAnswersAndRefusesTheRest) {
  typicalRoad();
  term.extended(scan::f5).extended(scan::f4);
  const auto asked = here();
  std::vector<std::pair<std::size_t, std::size_t>> wrongs;
  // An hour past 23, a minute of one digit, an empty line, no time at all, and a minute past 59.
  // An hour of one digit is fine, as 8:05 shows further down.
  for (const char* wrong : {"25:00", "8:5", "", "abc", "8:60"}) {
    term.type(wrong).character(keyEnter);
    const auto message = here();
    // Any wrong answer opens a message that takes a key of its own; without this space the next
    // answer would lose its first character to it.
    term.character(' ');
    wrongs.push_back({message, here()});
  }
  term.type("8:05").character(keyEnter);
  const auto taken = here();
  // From 23:30 four drips of six hours put the last at 17:30 to 23:30 of the next day, which the
  // row marks with +1.
  term.extended(scan::f4).type("23:30").character(keyEnter);
  const auto late = here();
  // Esc clears the line; F10 then leaves the question with the start as it was.
  term.extended(scan::f4).type("10:00").character(keyEsc).extended(scan::f10);
  run();

  EXPECT_EQ(text(at(asked), 9, 22, 48), prompt) << screenText(at(asked));
  EXPECT_EQ(text(at(asked), 25, 45, 49), "Enter") << "the input box's key hints";
  for (const auto& [message, again] : wrongs) {
    EXPECT_EQ(text(at(message), 12, 34, 45), "Неправильно!") << screenText(at(message));
    EXPECT_EQ(text(at(again), 9, 22, 48), prompt) << "asked again";
    EXPECT_EQ(text(at(again), 2, 21, 32), "Начало 08:00");
  }
  EXPECT_EQ(text(at(taken), 2, 21, 32), "Начало 08:05") << screenText(at(taken));
  EXPECT_EQ(text(at(taken), 5, 17, 29), "08:05 - 14:05");
  EXPECT_EQ(text(at(taken), 9, 22, 26), "     ") << "the box is gone";
  EXPECT_EQ(text(at(late), 8, 17, 35), "17:30 +1 - 23:30 +1");
  EXPECT_EQ(text(screenPage(0), 2, 21, 32), "Начало 23:30");
  EXPECT_EQ(text(screenPage(0), 25, 1, 7), "Esc/F10");
}

// The factors go round 20, 60, 10, 15 and back to 20. Drip 1 runs at 500 / 6 = 83.3 mL/h, so the
// drops a minute are 83.3 * factor / 60, rounded: 83, 14, 21 and 28.
TEST_F(BedsidePanel, TheFactorKeyStepsThroughTheFactorsAndHighlightsTheHeader) {
  typicalRoad();
  term.extended(scan::f5).extended(scan::f6);
  std::vector<std::size_t> points{here()};
  for (int i = 0; i < 3; ++i) {
    term.extended(scan::f6);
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
    EXPECT_EQ(text(p, 2, 44, 56), round[i].factor) << screenText(p);
    EXPECT_EQ(text(p, 5, 49, 60), round[i].drops);
    // Masking with 0x70 compares the background alone: red (0x40) for any factor but 20, light
    // grey (0x70) for 20. The full attribute, ink included, is checked once after the loop.
    const int colour = i < 3 ? 0x4C : 0x70;  // yellow on red unless 20
    for (int c = 44; c <= 56; ++c)
      EXPECT_EQ(attributeAt(p, 2, c) & 0x70, colour & 0x70) << round[i].factor << " column " << c;
    // The highlight starts exactly at the word, so the blank before it keeps the header's grey.
    EXPECT_EQ(attributeAt(p, 2, 43), 0x70);
  }
  EXPECT_EQ(attributeAt(at(points[0]), 2, 44), 0x4E);
}

TEST_F(BedsidePanel, StartAndFactorLastUntilTheProgramEnds) {
  typicalRoad();
  term.extended(scan::f5).extended(scan::f6).extended(scan::f4).type("07:15").character(keyEnter);
  // The second Esc leads back to the volumes, so four answers are enough for a new plan. The 250.0
  // mL in its row proves that the panel was worked out anew while start and factor were kept.
  term.character(keyEsc).character(keyEsc);  // the panel, then the result screen
  for (int i = 0; i < 4; ++i)
    term.type("250").character(keyEnter);
  term.extended(scan::f5);
  run();
  EXPECT_EQ(text(screenPage(0), 2, 21, 56), "Начало 07:15   Система при 60 кап/мл")
      << screenText(screenPage(0));
  EXPECT_EQ(text(screenPage(0), 5, 6, 14), " 250.0 мл");
}

// Seconds below 30 are dropped and 30 or more go up to the next minute. When that passes midnight
// the date must move too, through the end of a month, a year, and February with and without a
// 29th.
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
    restart(c.time);  // the scripted keys take no time
    // The date has to be in place before run(), since the panel reads it when F5 opens it.
    term.setToday(c.today);
    typicalRoad();
    term.extended(scan::f5);
    run();
    EXPECT_EQ(text(screenPage(0), 2, 3, 32), c.header);
  }
}

TEST_F(BedsidePanel, F1F2AndF3ComeBackToThePanelAsItWas) {
  // F1 needs the help file in the current directory. With its default options copy_file fails when
  // the target exists, so the directory must not hold one yet.
  std::filesystem::copy_file(std::filesystem::path(KORVELA_RUN_DIR) / "kor_help.dat",
                             "kor_help.dat");
  typicalRoad();
  term.extended(scan::f5);
  const auto panel = here();
  term.extended(scan::f1);
  const auto help = here();
  term.character(keyEsc);
  // Collects the page after each of the three keys is left; all are compared with the panel cell
  // for cell.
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
  term.extended(scan::f4).extended(scan::f2).character(' ');
  const auto again = here();
  term.extended(scan::f10);
  run();

  EXPECT_EQ(text(at(help), 6, 26, 54), "ПОМОЩЬ: ПАНЕЛЬ У ПОСТЕЛИ (F5)") << screenText(at(help));
  EXPECT_EQ(text(at(help), 25, 39, 45), "Esc/F10");
  // The blanker must have taken the header off the screen, otherwise coming back from it would
  // prove nothing.
  EXPECT_NE(text(at(blanker), 2, 3, 10), text(at(panel), 2, 3, 10));
  EXPECT_EQ(text(at(calculator), 20, 50, 75), "        КАЛЬКУЛЯТОР       ");
  for (auto point : back)
    EXPECT_EQ(at(point), at(panel)) << screenText(at(point));
  EXPECT_EQ(text(at(again), 9, 22, 48), prompt);
  EXPECT_EQ(screenPage(0), at(panel));
  EXPECT_EQ(term.bells(), 0);
}

TEST_F(BedsidePanel, OtherKeysBeep) {
  // Stands in for lp, so that a character mistaken for F9 would be counted as a print run.
  testing::FakeSpooler lp{dir.path()};
  typicalRoad();
  term.extended(scan::f5)
      .character(keyEnter)
      .character('a')
      .extended(scan::left)
      .extended(scan::f5);
  // The markers typed as characters (Ў is F9's, ў F10's) are no function keys.
  term.character(markerF9).character(markerF10);
  run();
  // Enter, a, Left, F5 and the two markers: one beep apiece. The hints still on the bottom row
  // show that none of them closed the panel.
  EXPECT_EQ(term.bells(), 6);
  EXPECT_EQ(lp.runs(), 0);
  EXPECT_EQ(text(screenPage(0), 25, 1, 7), "Esc/F10");
}

TEST_F(BedsidePanel, F5AtAQuestionLeavesTheLineAsItWas) {
  // F5 falls between the two digits of 24. The question about the number of drips can come up only
  // once the first answer has been accepted.
  term.character(' ').type("2").extended(scan::f5).type("4").character(keyEnter);
  run();
  EXPECT_EQ(text(screenPage(0), 6, 12, 36), "Сколько всего капельниц? ")
      << screenText(screenPage(0));
  EXPECT_EQ(term.bells(), 0);
}

TEST_F(BedsidePanel, F9PrintsTheSheetAndLeavesTheReportAlone) {
  testing::FakeSpooler lp{dir.path()};
  // The waiting box comes and goes while a single key is being handled, so no page recorded at a
  // key would contain it. Recording must be on before run().
  term.recordEveryFrame(true);
  typicalRoad();
  term.extended(scan::f5);
  const auto panel = here();
  term.extended(scan::f9);
  run();
  ASSERT_EQ(lp.runs(), 1);
  const std::string sheet = testing::fileBytes(dir.path() / bedsideSheetName);
  EXPECT_EQ(sheet, testing::fixtureDocument("bedside_sheet_typical.txt"));
  // The file is in CP866 and lp receives UTF-8, so the two are compared after converting the file.
  EXPECT_EQ(lp.printed(), cp866ToUtf8(sheet));
  EXPECT_NE(lp.printed().find("ЛИСТ У ПОСТЕЛИ"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "kor_prn_.tmp"));
  EXPECT_EQ(screenPage(0), at(panel)) << "the panel is back after printing";
  bool waited = false;
  for (const auto& frame : term.everyFrame())
    waited = waited || text(frame.text, 15, 22, 58) == " ║      Пожалуйста, подождите!     ║ ";
  EXPECT_TRUE(waited) << "the waiting box was shown while lp ran";
}

// The reading of the worked plan: 280 mL left of drip 1 at 11:00.
void reading(ScriptedTerminal& term, const char* time = "11:00", const char* drip = "1",
             const char* left = "280") {
  // Only queues the keys, in the order the panel asks: time, drip, millilitres left. A caller
  // still has to call run().
  term.extended(scan::f7).type(time).character(keyEnter).type(drip).character(keyEnter).type(left);
  term.character(keyEnter);
}

// At 11:00 half of drip 1's six hours are gone, so 250 of its 500 mL should be left. With 280 it
// is 30 mL behind, and at 83.3 mL/h that is 21.6 minutes, shown as 22.
constexpr const char* readingRow =
    "Замер 11:00 № 1: 280.0 мл (план 250.0), отстает на 30.0 мл, 22 мин";

// Way А empties the bottle by the planned 14:00: 280 mL in 3 h is 93.3 mL/h. Way Б keeps the whole
// rate of 28 drops a minute: 280 * 20 / 28 = 200 minutes, so drip 1 ends at 14:20 and the later
// ones move by 20 minutes.
TEST_F(BedsidePanel, AReadingShowsBothWaysAndF8SwitchesTheRows) {
  typicalRoad();
  term.extended(scan::f5);
  const auto before = here();
  reading(term);
  const auto a = here();
  term.extended(scan::f8);
  const auto b = here();
  term.extended(scan::f8);
  run();
  // Way А: the marked drip's new rate, later drips as planned, the reading and both ways.
  const auto& p = at(a);
  EXPECT_TRUE(testing::isGoldenScreen(p, "bedside_reading_a"));
  EXPECT_EQ(text(p, 6, 3, 79), text(at(before), 6, 3, 79)) << "later drips keep their times";
  EXPECT_EQ(text(at(before), 25, 58, 72), "F7-замер F8-А/Б") << "named before any reading";
  // Way Б: the marked drip at its rate, every later drip 20 minutes on.
  EXPECT_TRUE(testing::isGoldenScreen(at(b), "bedside_reading_b"));
  EXPECT_EQ(screenPage(0), p) << "F8 again: way А, cell for cell";
  EXPECT_EQ(term.bells(), 0);
}

// The time may name a day up to +3, but 9:00 +3 is refused as well, being 49 hours after this
// plan's end. The plan has four drips, and drip 1 held 500 mL, so 500.1 cannot be left in it. An
// empty line is refused for the volume, though not for the other two questions.
TEST_F(BedsidePanel, WrongReadingAnswersAreAskedAgain) {
  const struct {
    const char* prompt;
    std::vector<const char*> wrongs;
  } questions[] = {
      {"Время замера, часы:минуты (+1..+3)? ", {"25:00", "11:00 +4", "9:00 +3", "abc"}},
      {"Какая капельница висит, номер? ", {"0", "5", "1.5"}},
      {"Сколько мл осталось во флаконе? ", {"500.1", "280.55", "-1", ""}},
  };
  typicalRoad();
  term.extended(scan::f5).extended(scan::f7);
  std::vector<std::pair<std::size_t, std::size_t>> points;  // each wrong answer's message, then
  std::vector<std::size_t> asked;
  const char* good[] = {"11:00", "1", "280"};
  for (std::size_t q = 0; q < 3; ++q) {
    asked.push_back(here());
    for (const char* wrong : questions[q].wrongs) {
      term.type(wrong).character(keyEnter);
      const auto message = here();
      term.character(' ');
      points.push_back({message, here()});
    }
    term.type(good[q]).character(keyEnter);
  }
  run();
  // Runs on through all three questions, in the order the first loop stored the points; restarting
  // it for a question would compare the wrong screens.
  std::size_t n = 0;
  for (std::size_t q = 0; q < 3; ++q) {
    const std::string question = questions[q].prompt;
    // Counts letters by skipping UTF-8 continuation bytes, whose top two bits are 10. The last
    // question has 32 letters and so ends in column 22 + 32 - 1 = 53.
    const auto letters = std::count_if(question.begin(), question.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    const int last = 22 + static_cast<int>(letters) - 1;
    EXPECT_EQ(text(at(asked[q]), 9, 22, last), question) << screenText(at(asked[q]));
    for (std::size_t w = 0; w < questions[q].wrongs.size(); ++w, ++n) {
      EXPECT_EQ(text(at(points[n].first), 12, 34, 45), "Неправильно!")
          << questions[q].wrongs[w] << screenText(at(points[n].first));
      EXPECT_EQ(text(at(points[n].second), 9, 22, last), question) << "asked again";
    }
  }
  EXPECT_EQ(text(screenPage(0), 10, 3, 68), readingRow) << screenText(screenPage(0));
  EXPECT_EQ(term.bells(), 0);
}

TEST_F(BedsidePanel, AReadingAnswerStaysInsideItsBox) {
  typicalRoad();
  // The question ends in column 57, which leaves nine columns, 58-66, before the box's border. Of
  // the 14 digits the first nine stay, and neither the rest nor the Tab may touch the border or
  // the cell behind it.
  term.extended(scan::f5).extended(scan::f7).type("12345678901234").character(keyTab);
  const auto typed = here();
  term.character(keyEnter);
  run();
  EXPECT_EQ(text(at(typed), 9, 58, 68), "123456789║█") << screenText(at(typed));
}

// Unlike the start-time question, where Esc first clears the line, these are left by a single Esc
// even with an answer half typed.
TEST_F(BedsidePanel, EscOrF10AtEachReadingQuestionKeepThePanelAsItWas) {
  for (TerminalKey leave : {TerminalKey::character(keyEsc), TerminalKey::extended(scan::f10)}) {
    for (int question = 0; question < 3; ++question) {
      SCOPED_TRACE(question);
      restart(eightAndTenSeconds);
      typicalRoad();
      term.extended(scan::f5);
      reading(term);
      // A fresh reading starts in way А, so way Б is chosen first: losing either the reading or
      // the choice would then show.
      term.extended(scan::f8);
      const auto before = here();
      // A different reading, left at one of its questions with a half-typed answer.
      term.extended(scan::f7);
      const char* answers[] = {"12:00", "2", "100"};
      // Answers the questions before the one being tested, none for the first, so new answers
      // already accepted must be thrown away as well.
      for (int q = 0; q < question; ++q)
        term.type(answers[q]).character(keyEnter);
      term.type("1").press(leave);
      const auto after = here();
      term.extended(scan::f8);
      run();
      EXPECT_EQ(at(after), at(before)) << screenText(at(after));
      EXPECT_EQ(text(at(after), 12, 3, 4), "* ") << "still way Б";
      EXPECT_EQ(text(screenPage(0), 11, 3, 4), "* ") << "and F8 still switches";
      EXPECT_EQ(term.bells(), 0);
    }
  }
}

TEST_F(BedsidePanel, EmptyReadingAnswersAreNowAndThePlannedDrip) {
  // 15:00:31 rounds to 15:01, which the empty time answer gives. The start would follow the same
  // clock, hence the typed 08:00.
  term.setTimeOfDay(std::chrono::hours(15) + std::chrono::seconds(31));
  typicalRoad();
  term.extended(scan::f5).extended(scan::f4).type("08:00").character(keyEnter);
  reading(term, "", "", "300");
  run();
  // Drip 2 is planned from 14:00 to 20:00. After 61 of its 360 minutes 500 * 299 / 360 = 415.3 mL
  // should be left; 300 is 115.3 less, or 83 minutes ahead.
  EXPECT_EQ(text(screenPage(0), 10, 3, 73),
            "Замер 15:01 № 2: 300.0 мл (план 415.3), впереди на 115.3 мл, 1 ч 23 мин")
      << screenText(screenPage(0));
}

// A reading is judged against the plan's times, so a change to those discards it. A new factor
// leaves the times alone and only alters the drops, and moving the selection changes nothing.
TEST_F(BedsidePanel, F4AndAMovedMinuteDropTheReadingAndF6RecomputesIt) {
  typicalRoad();
  term.extended(scan::f5);
  reading(term);
  term.extended(scan::f6);  // 60 drops/mL
  const auto factor = here();
  term.extended(scan::f4).extended(scan::f10);  // the question left: the start unchanged
  const auto unchanged = here();
  term.extended(scan::f4).type("08:05").character(keyEnter);
  const auto moved = here();
  reading(term, "11:00", "1", "280");
  term.character(keyEsc)
      .extended(scan::down)
      .extended(scan::f5);  // a new boundary, no minute moved
  const auto selected = here();
  term.character(keyEsc).extended(scan::left).extended(scan::f5);  // a minute moved
  const auto minute = here();
  run();
  EXPECT_EQ(text(at(factor), 5, 37, 79), "  93.3 мл/ч   93 кап/мин  23 за 15 с  0.6 с")
      << screenText(at(factor));
  EXPECT_EQ(text(at(factor), 11, 3, 47), "* А в срок: 93.3 мл/ч, 93 кап/мин (+12 %), 23");
  // At 60 drops/mL the whole rate is 83 a minute: 280 * 60 / 83 = 202 minutes, hence 14:22 instead
  // of the 14:20 that 20 drops/mL gives.
  EXPECT_EQ(text(at(factor), 12, 3, 38), "  Б с той же скоростью: № 1 до 14:22");
  EXPECT_EQ(text(at(unchanged), 10, 3, 7), "Замер") << "no new start: the reading stays";
  // Without a reading the whole-drop check stands in row 10, where the reading would begin, so the
  // row's first letters tell which it is.
  EXPECT_EQ(text(at(moved), 10, 3, 7), "При ц") << screenText(at(moved));
  EXPECT_EQ(text(at(moved), 5, 3, 79).substr(0, 3), " 1 ");
  // The start is now 08:05, so 175 of 360 minutes are gone at 11:00 and 256.9 mL are planned. The
  // same 280 mL is therefore only 23.1 mL behind.
  EXPECT_EQ(text(at(selected), 10, 3, 68),
            "Замер 11:00 № 1: 280.0 мл (план 256.9), отстает на 23.1 мл, 17 мин")
      << screenText(at(selected));
  EXPECT_EQ(text(at(minute), 10, 3, 7), "При ц") << screenText(at(minute));
}

TEST_F(BedsidePanel, F9PrintsTheReadingInTheChosenWay) {
  testing::FakeSpooler lp{dir.path()};
  typicalRoad();
  term.extended(scan::f5);
  reading(term);
  term.extended(scan::f8).extended(scan::f9);
  run();
  ASSERT_EQ(lp.runs(), 1);
  EXPECT_NE(lp.printed().find("* Б с той же скоростью: № 1 до 14:20"), std::string::npos)
      << lp.printed();
  // Way Б must reach the printed rows too: drip 2 starts at 14:20 instead of 14:00.
  EXPECT_NE(lp.printed().find(" 2-я капельница:   500.0 мл  14:20 - 20:20"), std::string::npos);
  EXPECT_NE(lp.printed().find("Замер снял(а):"), std::string::npos);
}

TEST_F(BedsidePanel, UnderAReadingOnAFullPanelTheWarningsStay) {
  std::vector<std::string> answers{"36", "12"};
  // Twelve volumes of 10 after the hours and the count make 14 answers. In three hours a drip runs
  // 3.3 mL/h, about one drop a minute.
  answers.resize(14, "10");
  answerThePlan(answers);
  term.extended(scan::f5);
  // At 09:00 the plan leaves 6.7 mL. Giving 9 mL in the remaining two hours takes 4.5 mL/h, 35 %
  // above the plan, which brings the warning about a change over 25 %.
  reading(term, "09:00", "1", "9");
  run();
  const auto& p = screenPage(0);
  // Every warning first, the reading's and the plan's, then the reading; the durations a page
  // down.
  EXPECT_EQ(text(p, 17, 3, 42), "А: Меньше 3 кап/мин: лучше насос-дозатор") << screenText(p);
  EXPECT_EQ(text(p, 18, 3, 57), "А: изменение скорости больше 25 % - согласуйте с врачом");
  EXPECT_EQ(text(p, 19, 3, 55), "Меньше 3 кап/мин: лучше насос-дозатор: все капельницы");
  EXPECT_EQ(text(p, 20, 3, 7), "Замер");
  EXPECT_EQ(text(p, 23, 3, 14), "При целых ка");
}

TEST_F(BedsidePanel, WithoutWayATheRowsShowWayBAndF8SaysThereIsNoOther) {
  typicalRoad();
  term.extended(scan::f5);
  // An empty bottle half an hour before its planned end: no rate can stretch nothing to 14:00, so
  // way А does not exist, and in way Б the next drip starts at once, at 13:30.
  reading(term, "13:30", "1", "0");
  const auto read = here();
  term.extended(scan::f8);
  const auto message = here();
  term.character(keyEnter);  // closes the message
  const auto after = here();
  run();
  const auto& p = at(read);
  EXPECT_EQ(text(p, 5, 17, 35), "08:00 - 13:30      ") << screenText(p);
  EXPECT_EQ(text(p, 6, 17, 35), "13:30 - 19:30      ");
  EXPECT_EQ(text(p, 11, 3, 51), "  А в срок: нельзя, во флаконе ничего не осталось");
  EXPECT_EQ(text(p, 12, 3, 4), "* ");
  const std::string box = screenText(at(message));
  EXPECT_NE(box.find("ДРУГОГО СПОСОБА НЕТ"), std::string::npos) << box;
  EXPECT_NE(box.find("нельзя, во флаконе ничего не осталось"), std::string::npos) << box;
  // The message only explains; closing it must not have switched the rows or dropped the reading.
  EXPECT_EQ(at(after), p) << "the rows stay with way Б";
}

TEST_F(BedsidePanel, ANewPlanDropsTheReading) {
  typicalRoad();
  term.extended(scan::f5);
  reading(term);
  term.character(keyEsc).character(keyEsc);
  // Drip 1 gets its 500 mL again, so the old reading would still fit it. It has to go because a
  // plan was entered, not because the figures differ.
  for (int i = 0; i < 4; ++i)
    term.type("500").character(keyEnter);
  term.extended(scan::f5);
  run();
  EXPECT_EQ(text(screenPage(0), 10, 3, 7), "При ц") << screenText(screenPage(0));
  EXPECT_EQ(text(screenPage(0), 5, 5, 5), " ");
}

}  // namespace
}  // namespace korvela

#include "modelling/resultscreen.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/strings.h"
#include "modelling/dialogue.h"
#include "shell/startup.h"
#include "support/fake_spooler.h"
#include "support/golden_screen.h"
#include "support/scripted_console.h"
#include "support/temp_dir.h"

namespace korvela {
namespace {

using testing::attributeAt;
using testing::rowText;

constexpr int highlight = 0x4E;  // yellow on red
constexpr int normal = 0x5B;     // light cyan on magenta

class ResultScreen : public testing::ScriptedConsole {
 protected:
  // Queues the whole sequence `times` times over, in order; nothing is played before run().
  void keys(std::initializer_list<std::uint8_t> scanCodes, int times = 1) {
    for (int t = 0; t < times; ++t)
      for (auto s : scanCodes)
        term.extended(s);
  }

  static void expectNumberColours(int drip, int attribute) {
    for (int c : {3, 4, 41, 42, 49, 50, 65, 66, 67, 68, 69})
      EXPECT_EQ(attributeAt(drip + 9, c), attribute) << "drip " << drip << " column " << c;
  }
  // Row 6 as bar owners: the digit of the colour of each column, '.' where no bar is.
  static std::string chart() {
    std::string s;
    for (int c = 1; c <= 80; ++c) {
      if (cellCode(6, c) != 219) {
        s += '.';
        continue;
      }
      s += static_cast<char>('0' + (attributeAt(6, c) & 15));
    }
    return s;
  }
  static std::string bars(std::initializer_list<std::pair<int, char>> runs) {
    std::string s = "..";
    for (auto [n, c] : runs)
      s += std::string(static_cast<std::size_t>(n), c);
    return s + std::string(80 - s.size(), '.');
  }
};

TEST_F(ResultScreen, TheTypicalRoad) {
  typicalRoad();
  run();
  // Drips 1 and 2 highlighted, their bars cyan and blue on magenta, the key hints.
  EXPECT_TRUE(testing::isGoldenScreen(screenPage(0), "result_typical"));
  EXPECT_EQ(screenPage(2), screenPage(0)) << "page 2 holds the screen as drawn";
}

TEST_F(ResultScreen, LeftMovesAMinuteAndRedrawsThePair) {
  typicalRoad();
  keys({scan::left});
  run();
  // 5 h 59 min and 6 h 1 min; the right-hand bar grows over the first cell of the next one.
  EXPECT_TRUE(testing::isGoldenScreen(screenPage(0), "result_left"));
  EXPECT_EQ(screenPage(2), screenPage(0));
  EXPECT_EQ(term.bells(), 0);
}

TEST_F(ResultScreen, SelectionMovesTheHighlight) {
  typicalRoad();
  keys({scan::down, scan::down});
  run();
  expectNumberColours(1, normal);
  expectNumberColours(2, normal);
  expectNumberColours(3, highlight);
  expectNumberColours(4, highlight);
}

// For each key the same script is played without it and then with it. Left and Down come first, so
// that the screen to be restored differs from a freshly drawn one.
TEST_F(ResultScreen, AccessoriesAndPrintingLeaveTheScreenAsItWas) {
  // F9 writes the report into the test's folder and hands it to a stand-in spooler.
  testing::FakeSpooler lp{dir.path()};
  for (auto key : {scan::f1, scan::f2, scan::f3, scan::f9}) {
    SCOPED_TRACE(int{key});
    resetConsole();
    term = ScriptedTerminal{};
    typicalRoad();
    keys({scan::left, scan::down});
    run();
    const ScreenPage before = screenPage(0);
    // Read before the terminal is replaced, as the count belongs to the terminal.
    const std::size_t taken = term.keysTaken();
    term = ScriptedTerminal{};
    resetConsole();
    typicalRoad();
    keys({scan::left, scan::down, key});
    // Help and the calculator close on Esc, the blanker on any key; printing needs none.
    const bool closing = key != scan::f9;
    if (key == scan::f1 || key == scan::f3) term.character(keyEsc);
    if (key == scan::f2) term.character(' ');
    run();
    // The key itself and, for the accessories, the one that closes them; a different count would
    // mean that a key was left over or dropped.
    EXPECT_EQ(term.keysTaken(), taken + (closing ? 2 : 1));
    EXPECT_EQ(screenPage(0), before);
  }
  EXPECT_EQ(lp.runs(), 1);
}

// Two drips make a single pair, so there is nowhere for the selection to go.
TEST_F(ResultScreen, DownWithTwoDripsChangesNothing) {
  answerThePlan({"1", "2", "100", "200"});
  run();
  const ScreenPage before = screenPage(0);
  resetConsole();
  term = ScriptedTerminal{};
  answerThePlan({"1", "2", "100", "200"});
  keys({scan::down, scan::pgDn, scan::up});
  run();
  EXPECT_EQ(screenPage(0), before);
  EXPECT_EQ(chart(), bars({{37, '3'}, {37, '1'}}));
}

TEST_F(ResultScreen, RestMinutesOfFiftyNineAndAHalfShowAsSixty) {
  // 3 h over 7 drips: 25.714285 minutes each; drip 1 gathers 34 minutes, through drip 2.
  answerThePlan({"3", "7", "100", "100", "100", "100", "100", "100", "100"});
  // Drip 2 has only 25.71 minutes, too few to give 34, so it first takes 24 from drip 3 and holds
  // 49.71. Back on the first pair, 34 of those go to drip 1, which ends at 59.71.
  keys({scan::down});
  keys({scan::right}, 24);
  keys({scan::up});
  keys({scan::right}, 34);
  run();
  EXPECT_NEAR(dripSchedule.minutes[1], 59.714285, 1e-4);
  // The hours are cut to 0 while the remaining 59.71 minutes are rounded, so the cell reads 60 and
  // no hour is carried.
  EXPECT_EQ(rowText(10, 41, 50), joined({" 0", " час. "_cp, "60"}));
}

// 36 h over 12 drips is 180 minutes each, and 9999.9 mL in that time is 1111.1 drops a minute.
// With the percent sign that takes seven columns where the cell has five, so it covers the space
// and the first letter of the unit.
TEST_F(ResultScreen, ARateTooWideForItsCellShowsTheOverflowForm) {
  std::vector<std::string> lines{"36", "12"};
  for (int i = 0; i < 12; ++i)
    lines.push_back("9999.9");
  answerThePlan(lines);
  run();
  for (int i = 1; i <= 12; ++i)
    EXPECT_EQ(rowText(i + 9, 65, 78), "%1111.1ап/мин."_cp) << i;
  EXPECT_EQ(rowText(10, 22, 27), "9999.9");
}

TEST_F(ResultScreen, ARateBackWithinItsCellLeavesNoDigitsOfTheWiderOne) {
  // 1 h over 2 drips: 1000 mL over 30 minutes is 666.7; over 19 it is 1052.6, over 21 952.4.
  answerThePlan({"1", "2", "1000", "10"});
  keys({scan::left}, 11);
  run();
  EXPECT_EQ(rowText(10, 65, 78), "%1052.6ап/мин."_cp);
  resetConsole();
  term = ScriptedTerminal{};
  answerThePlan({"1", "2", "1000", "10"});
  keys({scan::left}, 11);
  keys({scan::right}, 2);
  run();
  EXPECT_EQ(rowText(10, 65, 78), "952.4 кап/мин."_cp);
  expectNumberColours(1, highlight);
  expectNumberColours(2, highlight);
  // The wide form reached into columns 70 and 71, so the redraw has to put back the unit's text
  // there without spreading the highlight over it.
  for (int c = 70; c <= 78; ++c)
    EXPECT_EQ(attributeAt(10, c), normal) << "the unit keeps the table's colours, column " << c;
  EXPECT_EQ(screenPage(2), screenPage(0));
}

TEST_F(ResultScreen, TheChartStaysWithinTheRowWhenBarsOutgrowIt) {
  // 2 h over 12 drips: drips 1..11 shortened to 1 minute each, the last one takes the rest.
  std::vector<std::string> lines{"2", "12"};
  for (int i = 0; i < 12; ++i)
    lines.push_back("100");
  answerThePlan(lines);
  for (int boundary = 1; boundary <= 11; ++boundary) {
    // Drip k holds its own 10 minutes and what the drips before it passed on: 9k + 1.
    keys({scan::left}, 9 * boundary);
    // After the last boundary there is no further pair, and this Down has no effect on the minutes
    // checked below.
    keys({scan::down});
  }
  run();
  for (int i = 1; i <= 11; ++i)
    EXPECT_EQ(dripSchedule.minutes[static_cast<std::size_t>(i)], 1) << i;
  EXPECT_EQ(dripSchedule.minutes[12], 109);
  // The schedule keeps the full bar lengths, so it is the drawing that has to stop at column 80.
  EXPECT_GT(dripSchedule.barStart[12] + dripSchedule.barLength[12] - 1, 80)
      << "the laid-out chart runs past the right edge";
  EXPECT_EQ(chart().substr(2, 78).find('.'), std::string::npos) << chart();
  EXPECT_EQ(rowText(7), std::string(80, ' ')) << "nothing wrapped below the chart";
  EXPECT_EQ(rowText(10, 3, 4), " 1");
}

// Leaving asks for the volumes again but keeps the hours and the number of drips.
TEST_F(ResultScreen, EscAndF10GoBackToTheFirstVolume) {
  for (TerminalKey leave : {TerminalKey::character(keyEsc), TerminalKey::extended(scan::f10)}) {
    resetConsole();
    term = ScriptedTerminal{};
    typicalRoad();
    term.press(leave);
    run();
    EXPECT_EQ(rowText(6, 12, 48), "Введите объем 1-ой капельницы, в мл? "_cp);
    EXPECT_EQ(infusionPlan.totalHours, 24);
    EXPECT_EQ(infusionPlan.dripCount, 4);
  }
}

TEST_F(ResultScreen, OtherSingleKeysBeep) {
  typicalRoad();
  term.character(keyEnter).character('a').character('5');
  run();
  EXPECT_EQ(term.bells(), 3);
}

TEST_F(ResultScreen, UnknownExtendedKeysBeepAndARefusedMoveDoesNot) {
  // One hour in two drips: 29 moves leave drip 1 at its last minute, three more are refused.
  answerThePlan({"1", "2", "100", "200"});
  keys({scan::left}, 29 + 3);
  run();
  EXPECT_EQ(dripSchedule.minutes[1], 1);
  EXPECT_EQ(term.bells(), 0);
  const ScreenPage before = screenPage(0);
  resetConsole();
  term = ScriptedTerminal{};
  answerThePlan({"1", "2", "100", "200"});
  keys({scan::left}, 29 + 3);
  keys({scan::f4, scan::ins, scan::del});
  run();
  EXPECT_EQ(term.bells(), 3);
  EXPECT_EQ(screenPage(0), before);
}

TEST_F(ResultScreen, MarkersTypedOnTheKeyboardAreNoCommands) {
  // Ў ў █ ▄ ▌, as a Belarusian layout types ў or a paste brings them: no F9, F10, F1, F2, F3.
  testing::FakeSpooler lp{dir.path()};
  typicalRoad();
  term.extended(scan::left);
  run();
  const ScreenPage before = screenPage(0);
  resetConsole();
  term = ScriptedTerminal{};
  typicalRoad();
  term.extended(scan::left);
  for (char marker : {markerF9, markerF10, markerF1, markerF2, markerF3})
    term.character(static_cast<std::uint8_t>(marker));
  run();
  EXPECT_EQ(term.bells(), 5);
  EXPECT_EQ(screenPage(0), before);  // still the result screen, the minute still moved
  EXPECT_EQ(lp.runs(), 0);
}

// The moved minute and the selected pair of the first visit must not survive. Only the four
// volumes are typed again, since Esc goes back no further than that.
TEST_F(ResultScreen, ASecondVisitStartsFromAnEvenSplit) {
  typicalRoad();
  keys({scan::left, scan::down});
  term.character(keyEsc);
  for (int i = 0; i < 4; ++i)
    term.type("500").character(keyEnter);
  run();
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(rowText(i + 9, 41, 50), joined({" 6", " час. "_cp, " 0"}));
    expectNumberColours(i, i <= 2 ? highlight : normal);
  }
  EXPECT_EQ(chart(), bars({{18, '3'}, {18, '1'}, {18, '3'}, {18, '1'}}));
}

}  // namespace
}  // namespace korvela

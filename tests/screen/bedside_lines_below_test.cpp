// The lines below the panel's drip rows when they do not all fit: every line the sheet prints
// (the reading, its warnings, the whole-drop check, the plan's warnings) and the minutes each
// drip runs are reached by scrolling, whole; the warnings come first; a mark in the frame says
// how many lines are above and below. Checked against the sheet, on the largest panels and on
// random plans with random readings.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "bedside/reading.h"
#include "bedside/sheet.h"
#include "bedside/state.h"
#include "console/strings.h"
#include "modelling/dialogue.h"
#include "modelling/resultscreen.h"
#include "platform/keys.h"
#include "support/bedside_console.h"
#include "support/plans.h"
#include "support/utc_start.h"

namespace korvela {
namespace {

using testing::attributeAt;
using testing::screenText;
using testing::text;

using testing::BedsideConsole;

// The scroll marks' arrows, CP866 0x18 and 0x19 (↑ and ↓ on the screen), as the page's text
// gives them.
constexpr const char* upArrow = "\x18";
constexpr const char* downArrow = "\x19";
constexpr int alertAttribute = 0x4E;  // yellow on red
constexpr int frameAttribute = 0x75;  // magenta on light grey

bool startsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// A plan, its start, factor and reading, typed as a nurse would.
struct Case {
  int hours;
  std::vector<std::string> volumes;
  int startMinute;  // of the day, the clock when the panel opens
  int factorPresses = 0;
  int leftMoves = 0;  // on the result screen, before F5
  std::string time, drip, left;
};

// What the sheet prints below its header and its rows, the reading's sentences rejoined where
// they were cut.
struct Printed {
  std::vector<std::string> said, readingWarnings, planWarnings;
  std::string check;
  bool noWarnings = false;
  std::vector<std::string> minutes;  // each drip's at its whole rate, as on the plain sheet
};

std::vector<std::string> utf8Lines(const std::string& document) {
  std::vector<std::string> lines;
  for (const auto& line : testing::documentLines(document))
    lines.push_back(cp866ToUtf8(line));
  return lines;
}

std::size_t indexOf(const std::vector<std::string>& lines, const std::string& prefix,
                    std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (startsWith(lines[i], prefix)) return i;
  ADD_FAILURE() << "no line begins with " << prefix;
  return lines.size();
}

Printed printed() {
  Printed p;
  const auto lines =
      utf8Lines(bedsideSheetText(infusionPlan, dripSchedule, bedsideSettings, bedsideReadingState));
  bool warnings = false;
  for (auto i = indexOf(lines, "ЗАМЕР У ПОСТЕЛИ") + 1; i < lines.size(); ++i) {
    const auto& line = lines[i];
    if (startsWith(line, "Ниже - способ")) break;
    if (line == "ВНИМАНИЕ!")
      warnings = true;
    else if (warnings)
      p.readingWarnings.push_back(line.substr(2));
    else if (startsWith(line, "    ") && !p.said.empty())
      p.said.back() += " " + line.substr(4);
    else
      p.said.push_back(line);
  }
  const std::string rule(75, '-');
  const auto rows = indexOf(lines, "КАПЕЛЬНИЦЫ ПО ЧАСАМ");
  auto i = indexOf(lines, rule, indexOf(lines, rule, rows) + 1) + 1;
  p.check = lines.at(i++);
  if (lines.at(i) == "Предупреждений нет.") {
    p.noWarnings = true;
  } else {
    EXPECT_EQ(lines.at(i), "ВНИМАНИЕ!");
    while (!startsWith(lines.at(++i), "====="))
      p.planWarnings.push_back(lines[i].substr(2));
  }
  // The panel's minutes are the plan's, as on the sheet without a reading.
  const std::string plain =
      cp866ToUtf8(bedsideSheetText(infusionPlan, dripSchedule, bedsideSettings));
  const std::regex minutes("при целых каплях идет\\s+(\\S+) мин");
  for (std::sregex_iterator m(plain.begin(), plain.end(), minutes), end; m != end; ++m)
    p.minutes.push_back((*m)[1]);
  return p;
}

class BedsideLinesBelow : public BedsideConsole {
 protected:
  // The scripted keys: the plan, the panel, the reading, then the scrolling.
  static constexpr int downs = 20, pageUps = 5, pageDowns = 5;

  void type(const Case& c) {
    restart(std::chrono::minutes(c.startMinute));
    std::vector<std::string> answers = {std::to_string(c.hours), std::to_string(c.volumes.size())};
    answers.insert(answers.end(), c.volumes.begin(), c.volumes.end());
    answerThePlan(answers);
    for (int i = 0; i < c.leftMoves; ++i)
      term.extended(scan::left);
    term.extended(scan::f5);
    for (int i = 0; i < c.factorPresses; ++i)
      term.extended(scan::f6);
    term.extended(scan::f7);
    for (const auto& answer : {c.time, c.drip, c.left})
      term.type(answer).character(keyEnter);
  }

  const ScreenPage& at(std::size_t point) const {
    return point < term.keysTaken() ? term.shownAtKey(point).text : screenPage(0);
  }

  // The rows of the block, below the drip rows (and a blank row when there are fewer than 12).
  static int topRow(int drips) { return 5 + drips + (drips < 12 ? 1 : 0); }
  static int rowsOf(int drips) { return 23 - topRow(drips) + 1; }

  // The block's lines on a page, blanks at their ends left off; every row inside the frame.
  static std::vector<std::string> shown(const ScreenPage& page, int drips) {
    std::vector<std::string> lines;
    for (int row = topRow(drips); row <= 23; ++row) {
      EXPECT_EQ(text(page, row, 1, 2), "║ ") << "row " << row << "\n" << screenText(page);
      EXPECT_EQ(text(page, row, 79, 80), " ║") << "row " << row << "\n" << screenText(page);
      const std::string line = text(page, row, 3, 78);
      lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    }
    while (!lines.empty() && lines.back().empty())
      lines.pop_back();
    return lines;
  }

  // The count a mark in the bottom frame gives, 0 when there is no such mark; `warned` when it
  // is in the warnings' colours.
  static int markCount(const ScreenPage& page, const std::string& arrow, const std::string& words,
                       bool& warned) {
    const std::string frame = text(page, 24, 1, 80);
    const std::string mark = arrow + " " + words + " еще ";
    const auto at = frame.find(mark);
    if (at == std::string::npos) return 0;
    const auto column = 1 + std::count_if(frame.begin(), frame.begin() + static_cast<long>(at),
                                          [](char c) { return (c & 0xC0) != 0x80; });
    const int colours = attributeAt(page, 24, static_cast<int>(column));
    warned = colours == alertAttribute;
    EXPECT_TRUE(warned || colours == frameAttribute) << colours;
    return std::stoi(frame.substr(at + mark.size()));
  }

  struct Walk {
    std::vector<std::string> lines;  // every line of the block, in order
    int rows = 0;
    std::vector<std::string> firstPage;
    std::string screen;  // of the first page, for a failure's message
  };

  // Types the case and walks the block: Down to its end, PgUp to its top, PgDn to its end.
  // Checks every position's marks and bounds; gives the lines met, in order.
  Walk walk(const Case& c) {
    type(c);
    // The screen after the reading, then after each key.
    std::vector<std::size_t> points{here()};
    const auto press = [&](std::uint8_t key, int times) {
      for (int i = 0; i < times; ++i) {
        term.extended(key);
        points.push_back(here());
      }
    };
    press(scan::down, downs);
    press(scan::pgUp, pageUps);
    press(scan::pgDn, pageDowns);
    run();
    const int drips = static_cast<int>(c.volumes.size());
    Walk w;
    w.rows = rowsOf(drips);
    EXPECT_TRUE(bedsideReadingState.reading.has_value())
        << "the reading was taken" << screenText(at(points[0]));
    if (!bedsideReadingState.reading) return w;

    // Down by a line at a time: each press shows one more line, until the last is shown.
    w.firstPage = shown(at(points[0]), drips);
    w.screen = screenText(at(points[0]));
    w.lines = w.firstPage;
    int moves = 0, unchanged = 0;
    for (int i = 1; i <= downs; ++i) {
      const auto before = shown(at(points[i - 1]), drips), after = shown(at(points[i]), drips);
      if (at(points[i]) == at(points[i - 1])) {
        ++unchanged;
        continue;
      }
      EXPECT_EQ(moves, i - 1) << "a line down after the end";
      ++moves;
      EXPECT_EQ(before.size(), after.size());
      EXPECT_TRUE(std::equal(before.begin() + 1, before.end(), after.begin()))
          << screenText(at(points[i]));
      w.lines.push_back(after.back());
    }
    const int count = static_cast<int>(w.lines.size());
    EXPECT_LT(moves, downs) << "the end was reached";
    // Where a page begins among the lines, and its marks.
    const auto position = [&](const ScreenPage& page) {
      const auto lines = shown(page, drips);
      int first = -1;
      for (int f = 0; f + static_cast<int>(lines.size()) <= count && first < 0; ++f)
        if (std::equal(lines.begin(), lines.end(), w.lines.begin() + f)) first = f;
      EXPECT_GE(first, 0) << "a page of lines seen in order\n" << screenText(page);
      if (first < 0) return first;
      EXPECT_EQ(static_cast<int>(lines.size()), std::min(w.rows, count)) << screenText(page);
      const auto warning = [&](int from, int to) {
        return std::any_of(w.lines.begin() + from, w.lines.begin() + to,
                           [&](const std::string& line) { return warningTexts.count(line) > 0; });
      };
      bool upWarned = false, downWarned = false;
      const int above = markCount(page, upArrow, "выше", upWarned);
      const int below = markCount(page, downArrow, "ниже", downWarned);
      const int hiddenBelow = count - first - static_cast<int>(lines.size());
      EXPECT_EQ(above, first) << screenText(page);
      EXPECT_EQ(below, hiddenBelow) << screenText(page);
      if (above > 0) {
        EXPECT_EQ(upWarned, warning(0, first)) << screenText(page);
      }
      if (below > 0) {
        EXPECT_EQ(downWarned, warning(count - hiddenBelow, count)) << screenText(page);
      }
      if (upWarned || downWarned) ++warnedMarks;
      return first;
    };
    warningTexts.clear();
    const Printed p = printed();
    warningTexts.insert(p.readingWarnings.begin(), p.readingWarnings.end());
    warningTexts.insert(p.planWarnings.begin(), p.planWarnings.end());
    for (int i = 0; i <= downs; ++i)
      position(at(points[i]));
    // PgUp back to the top, PgDn down to the end: every line seen on some page of PgDn.
    for (int i = downs + 1; i <= downs + pageUps; ++i)
      if (at(points[i]) == at(points[i - 1])) ++unchanged;
    EXPECT_EQ(position(at(points[downs + pageUps])), 0) << "PgUp goes back to the top";
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    int previous = -1;
    for (int i = downs + pageUps; i <= downs + pageUps + pageDowns; ++i) {
      if (i > downs + pageUps && at(points[i]) == at(points[i - 1])) {
        ++unchanged;
        continue;
      }
      const int first = position(at(points[i]));
      EXPECT_GT(first, previous) << "PgDn moves down";
      previous = first;
      for (int k = first; k >= 0 && k < std::min(count, first + w.rows); ++k)
        seen[static_cast<std::size_t>(k)] = true;
    }
    for (int k = 0; k < count; ++k)
      EXPECT_TRUE(seen[static_cast<std::size_t>(k)]) << "not reached by PgDn: " << w.lines[k];
    EXPECT_EQ(term.bells(), unchanged) << "a key with nothing to scroll beeps";

    compareWithTheSheet(w, p);
    return w;
  }

  // The lines met are those the sheet prints, whole and in the panel's order, and the minutes.
  void compareWithTheSheet(const Walk& w, const Printed& p) {
    std::vector<std::string> items, minuteLines;
    std::size_t checkAt = 0, minutesAt = 0;
    for (const auto& line : w.lines) {
      if (startsWith(line, "Идут, мин:") || startsWith(line, std::string(10, ' '))) {
        if (minuteLines.empty()) minutesAt = items.size();
        minuteLines.push_back(line);
      } else if (startsWith(line, "    ") && !items.empty()) {
        items.back() += " " + line.substr(4);
      } else {
        if (line == p.check) checkAt = items.size();
        items.push_back(line);
      }
    }
    const bool fits = static_cast<int>(w.lines.size()) <= w.rows;
    // When all fits, as they always were; else every warning first, then the reading.
    std::vector<std::string> expected;
    if (fits) {
      expected = p.said;
      expected.insert(expected.end(), p.readingWarnings.begin(), p.readingWarnings.end());
    } else {
      expected = p.readingWarnings;
      expected.insert(expected.end(), p.planWarnings.begin(), p.planWarnings.end());
      expected.insert(expected.end(), p.said.begin(), p.said.end());
    }
    expected.push_back(p.check);
    if (p.noWarnings) expected.push_back("Предупреждений нет.");
    if (fits) expected.insert(expected.end(), p.planWarnings.begin(), p.planWarnings.end());
    EXPECT_EQ(items, expected) << (fits ? "as they always were" : "the warnings first");
    // The minutes right after the check when all fits, else last.
    EXPECT_EQ(minutesAt, fits ? checkAt + 1 : items.size());
    std::vector<std::string> minutes;
    // After the label (or as many blanks), " 1)  360.6" a drip.
    const std::string label = "Идут, мин:";
    for (const auto& line : minuteLines)
      for (auto at = startsWith(line, label) ? label.size() : 10; at + 11 <= line.size();
           at += 11) {
        const std::string entry = line.substr(at, 11);
        EXPECT_EQ(std::stoi(entry.substr(1, 2)), static_cast<int>(minutes.size()) + 1) << line;
        minutes.push_back(std::string(trimmed(entry.substr(5))));
      }
    EXPECT_EQ(minutes, p.minutes);
  }

  std::size_t here() const { return term.keysLeft(); }
  std::set<std::string> warningTexts;
  int warnedMarks = 0;              // positions where a mark told of a warning out of sight
  testing::TimeZone zone_{"UTC0"};  // the reading's clock times are typed from the figures
};

// 12 drips of 10 mL over 36 h, one or two of 9999.9 mL: under 3 drops a minute and over
// 200 mL/h, and a reading with warnings of its own.
std::vector<std::string> twelveDrips(std::vector<int> large) {
  std::vector<std::string> volumes(12, "10");
  for (int drip : large)
    volumes[static_cast<std::size_t>(drip - 1)] = "9999.9";
  return volumes;
}

TEST_F(BedsideLinesBelow, TheLargestPanelsShowEveryLineAndTheWarningsFirst) {
  const Case cases[] = {
      // Way Б takes two lines.
      {36, twelveDrips({2}), 20 * 60, 0, 0, "21:00", "1", "10"},
      {36, twelveDrips({2}), 8 * 60, 0, 0, "09:00", "1", "10"},
      // Drip 6 runs 05:00 +1 - 08:00 +1: well ahead, way А far slower and over 200 mL/h; the
      // reading takes six lines.
      {36, twelveDrips({2, 6}), 14 * 60, 0, 0, "05:07 +1", "6", "3405.9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    const auto w = walk(c);
    ASSERT_GT(static_cast<int>(w.lines.size()), w.rows) << "more lines than the block holds";
    const Printed p = printed();
    ASSERT_FALSE(p.readingWarnings.empty());
    ASSERT_FALSE(p.planWarnings.empty());
    // The first page: every warning, and what informs (the reading too) only after them.
    std::vector<std::string> warnings = p.readingWarnings;
    warnings.insert(warnings.end(), p.planWarnings.begin(), p.planWarnings.end());
    std::size_t onThePage = 0;
    for (const auto& warning : warnings)
      if (std::find(w.firstPage.begin(), w.firstPage.end(), warning) != w.firstPage.end())
        ++onThePage;
    const bool informs = std::any_of(w.firstPage.begin(), w.firstPage.end(), [&](const auto& line) {
      return line == p.check || startsWith(line, "Идут, мин:");
    });
    EXPECT_EQ(onThePage, warnings.size()) << w.screen;
    EXPECT_FALSE(startsWith(w.firstPage.front(), "Замер")) << w.screen;
    EXPECT_TRUE(!informs || onThePage == warnings.size()) << w.screen;
  }
}

TEST_F(BedsideLinesBelow, TheMarkInTheFrameAndWhereTheBlockStarts) {
  const Case c{36, twelveDrips({2}), 20 * 60, 0, 0, "21:00", "1", "10"};
  type(c);
  const auto top = here();
  term.extended(scan::pgDn);
  const auto end = here();
  term.extended(scan::f6);  // another factor: the lines anew, from their first
  const auto factor = here();
  term.extended(scan::pgDn).extended(scan::f8);  // the other way
  const auto way = here();
  term.extended(scan::pgDn).character(keyEsc).extended(scan::f5);  // the panel opened again
  const auto again = here();
  term.extended(scan::pgDn).extended(scan::f7).type("22:00").character(keyEnter);
  term.type("1").character(keyEnter).type("5").character(keyEnter);  // a new reading
  const auto reading = here();
  run();
  // In the frame's own rule, ending two columns before its corner.
  std::string rule;
  for (int i = 0; i < 50; ++i)
    rule += "═";
  EXPECT_EQ(text(at(top), 24, 1, 80), "╚" + rule + " \x19 ниже еще 4 строки: PgDn ═╝")
      << screenText(at(top));
  EXPECT_EQ(attributeAt(at(top), 24, 53), frameAttribute) << "only what informs below";
  EXPECT_EQ(text(at(end), 24, 1, 80), "╚" + rule + " \x18 выше еще 4 строки: PgUp ═╝")
      << screenText(at(end));
  EXPECT_EQ(attributeAt(at(end), 24, 53), alertAttribute) << "the warnings above";
  EXPECT_EQ(text(at(end), 22, 3, 12), "Идут, мин:");
  // The row of the block that begins with `prefix`, 0 for none.
  const auto rowOf = [](const ScreenPage& page, const std::string& prefix) {
    for (int row = 17; row <= 23; ++row)
      if (startsWith(text(page, row, 3, 78), prefix)) return row;
    return 0;
  };
  // From their first line: the warnings, then the reading.
  for (auto point : {factor, way, again, reading}) {
    EXPECT_EQ(text(at(point), 17, 3, 5), "А: ") << screenText(at(point));
    EXPECT_GT(rowOf(at(point), "Замер"), 17) << screenText(at(point));
  }
  EXPECT_GT(rowOf(at(way), "* Б с той же"), 0) << "way Б chosen";
  EXPECT_GT(rowOf(at(reading), "Замер 22:00"), 0) << screenText(at(reading));
}

TEST_F(BedsideLinesBelow, WhenAllFitsNoMarkAndTheScrollKeysBeep) {
  typicalRoad();
  term.extended(scan::f5);
  term.extended(scan::f7).type("11:00").character(keyEnter).type("1").character(keyEnter);
  term.type("280").character(keyEnter);
  const auto panel = here();
  for (auto key : {scan::pgDn, scan::down, scan::pgUp, scan::up})
    term.extended(key);
  run();
  EXPECT_EQ(text(at(panel), 24, 1, 80),
            "╚══════════════════════════════════════════════════════════════════════════════╝");
  EXPECT_EQ(screenPage(0), at(panel));
  EXPECT_EQ(term.bells(), 4);
}

// Random plans of 2-12 drips, starts, factors and moved minutes, with a random reading the
// program takes; seeded, so every run tries the same.
TEST_F(BedsideLinesBelow, RandomPlansAndReadingsShowEveryLine) {
  std::mt19937 random(24);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const auto tenthsText = [](long long tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  };
  int overflowing = 0;
  for (int n = 0; n < 120; ++n) {
    Case c;
    c.hours = 1 + below(36);
    const int drips = 2 + below(11);
    std::vector<float> volumes;
    for (int d = 0; d < drips; ++d) {
      // Small, middling and large bottles, for slow and fast drips and wide figures.
      const int kind = below(3);
      const long long tenths = kind == 0   ? 100 + below(500)
                               : kind == 1 ? 600 + below(9400)
                                           : 10000 + below(89999);
      c.volumes.push_back(tenthsText(tenths));
      volumes.push_back(static_cast<float>(tenths) / 10.0f);
    }
    c.startMinute = below(24 * 60);
    c.factorPresses = below(4);
    c.leftMoves = below(3);
    const auto plan = testing::planOf(static_cast<float>(c.hours), volumes);
    auto schedule = testing::evenSchedule(plan);
    for (int i = 0; i < c.leftMoves; ++i)
      testing::pressLeft(plan, schedule);
    int factor = dropsPerMillilitre;
    for (int i = 0; i < c.factorPresses; ++i)
      factor = nextDropFactor(factor);
    const auto figures = bedsideFigures(plan, schedule, testing::utcStart(c.startMinute), factor);
    // A reading the program takes: mostly while the plan runs, of the drip it has hanging.
    for (;;) {
      const long long span = c.hours * 60 + (below(5) == 0 ? 24 * 60 : 0);
      const long long minute = c.startMinute + below(static_cast<int>(span) + 1);
      const int drip = below(3) == 0 ? 1 + below(drips) : plannedDripAt(figures, minute);
      const long long volume =
          shownTenths(figures.drips[static_cast<std::size_t>(drip - 1)].volume);
      c.time = clockText(figures.clockAt(Rational{minute}));
      c.drip = std::to_string(drip);
      c.left = tenthsText(below(static_cast<int>(volume) + 1));
      if (readingMinute(c.time, figures, 0) == minute &&
          readingDrip(c.drip, figures, minute) == drip && readingTenthsLeft(c.left, figures, drip))
        break;
    }
    SCOPED_TRACE(::testing::Message()
                 << "case " << n << ": " << c.hours << " h, " << drips << " drips, start "
                 << c.startMinute << ", reading " << c.time << " / " << c.drip << " / " << c.left);
    const auto w = walk(c);
    if (static_cast<int>(w.lines.size()) > w.rows) ++overflowing;
    if (HasFailure()) break;
  }
  EXPECT_GE(overflowing, 20) << "the cases that scroll are not rare";
  EXPECT_GT(warnedMarks, 0) << "some hide a warning at some position";
}

}  // namespace
}  // namespace korvela

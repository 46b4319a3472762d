// A bedside reading and its two ways, as tables: the worked figures, the answers to the three
// questions, the 25 % limit, every factor, exact fractions of a minute.
#include "bedside/reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bedside/figures_text.h"
#include "bedside/reading_text.h"
#include "console/strings.h"
#include "platform/cp866.h"
#include "platform/keys.h"
#include "support/plans.h"
#include "support/time_zone.h"
#include "support/utc_start.h"

namespace korvela {
namespace {

using testing::planOf;
// A using-declaration cannot rename what it brings in, so the shorter name is a constexpr constant
// initialised from the function.
constexpr auto evenly = testing::evenSchedule;
using BedsideReading = testing::OnUtcClock;

// Four drips of 500 mL in 24 h give 360 minutes each, from 08:00 on. At the default 20 drops/mL
// the planned rate is 500 * 20 / 360 = 27.8, so 28 whole drops a minute; the worked figures below
// build on that 28.
BedsideFigures typical(int factor = 20) {
  const auto plan = planOf(24, {500, 500, 500, 500});
  return bedsideFigures(plan, evenly(plan), testing::utcStart(8 * 60), factor);
}

// Minutes run from midnight of the day the plan starts, not from the start itself: the 08:00 start
// is minute 480, and 08:00 two days later is 2 * 1440 + 480 = 3360.
long long at(int hour, int minute, int day = 0) {
  return day * 1440LL + hour * 60 + minute;
}

// Rounds an exact fraction to one decimal for comparison, so 500 * 30 / 360 = 41.666... is matched
// as "41.7".
std::string tenths(Rational r) {
  return figureText("######.#", r);
}

std::string clock(ClockTime t) {
  return clockText(t);
}

// Drips are numbered from 1 and the vectors from 0, hence drip - 1 below; a drip number below 1
// would wrap round in the unsigned index.
std::vector<std::string> spansFrom(const WayB& b, int drip) {
  std::vector<std::string> out;
  for (auto i = static_cast<std::size_t>(drip - 1); i < b.starts.size(); ++i)
    out.push_back(clock(b.starts[i]) + " - " + clock(b.ends[i]));
  return out;
}

// First row traced: at 11:00 half of 360 minutes is gone, so 250 mL are planned and 280 left is 30
// behind, or 30 * 360 / 500 = 21.6, 22 minutes. Way А spreads 280 mL over the 180 minutes left:
// 93.3 mL/h, 31.1 and so 31 drops, which take 280 * 20 / 31 = 180.6 minutes, to 14:01. Way Б keeps
// 28 drops: 200 minutes, to 14:20.
TEST_F(BedsideReading, TheWorkedReadingsOfTheTypicalPlan) {
  const auto p = typical();
  const struct {
    long long minute;
    int drip;
    long long tenthsLeft;
    const char *planned, *behind;
    long long behindMinutes;
    WayANotOffered aNot;
    const char* aRate;
    int aDrops;
    const char* aPercent;
    bool big;
    const char* aEnd;
    std::vector<std::string> bSpans;  // from the reading's drip on
    long long bDifference;
  } cases[] = {
      {at(11, 0),
       1,
       2800,
       "250.0",
       "30.0",
       22,
       WayANotOffered::none,
       "93.3",
       31,
       " (+11 %)",
       false,
       "14:01",
       {"08:00 - 14:20", "14:20 - 20:20", "20:20 - 02:20 +1", "02:20 +1 - 08:20 +1"},
       20},
      {at(11, 0),
       1,
       3500,
       "250.0",
       "100.0",
       72,
       WayANotOffered::none,
       "116.7",
       39,
       " (+39 %)",
       true,
       "13:59",
       {"08:00 - 15:10", "15:10 - 21:10", "21:10 - 03:10 +1", "03:10 +1 - 09:10 +1"},
       70},
      {at(13, 30),
       1,
       0,
       "41.7",
       "-41.7",
       -30,
       WayANotOffered::nothingLeft,
       "",
       0,
       "",
       false,
       "",
       {"08:00 - 13:30", "13:30 - 19:30", "19:30 - 01:30 +1", "01:30 +1 - 07:30 +1"},
       -30},
      {at(14, 10),
       1,
       200,
       "0.0",
       "20.0",
       24,
       WayANotOffered::plannedEndPassed,
       "",
       0,
       "",
       false,
       "",
       {"08:00 - 14:24", "14:24 - 20:24", "20:24 - 02:24 +1", "02:24 +1 - 08:24 +1"},
       24},
      {at(15, 0),
       1,
       500,
       "0.0",
       "50.0",
       96,
       WayANotOffered::plannedEndPassed,
       "",
       0,
       "",
       false,
       "",
       {"08:00 - 15:36", "15:36 - 21:36", "21:36 - 03:36 +1", "03:36 +1 - 09:36 +1"},
       96},
      // Ahead: drip 2 hung early and running fast.
      {at(15, 0),
       2,
       3500,
       "416.7",
       "-66.7",
       -48,
       WayANotOffered::none,
       "70.0",
       23,
       " (-18 %)",
       false,
       "20:04",
       {"14:00 - 19:10", "19:10 - 01:10 +1", "01:10 +1 - 07:10 +1"},
       -50},
      // Hanging before its planned start, the whole bottle planned to be left: an hour ahead,
      // and its row starts at the reading.
      {at(13, 0),
       2,
       5000,
       "500.0",
       "0.0",
       -60,
       WayANotOffered::none,
       "71.4",
       24,
       " (-14 %)",
       false,
       "19:57",
       {"13:00 - 18:57", "18:57 - 00:57 +1", "00:57 +1 - 06:57 +1"},
       -63},
  };
  // behindMinutes and bDifference may differ, as the first uses the exact planned pace and the
  // second the whole drops. For drip 2 at 15:00 with 350 mL left, the 150 mL gone stand for 108
  // planned minutes against 60 passed, -48; at 28 drops the rest takes 250 minutes, to 19:10,
  // which is -50.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.minute << " drip " << c.drip << " " << c.tenthsLeft);
    const auto f = readingFigures(p, {c.minute, c.drip, c.tenthsLeft});
    EXPECT_EQ(tenths(f.plannedLeft), c.planned);
    EXPECT_EQ(tenths(f.behind), c.behind);
    EXPECT_EQ(f.behindMinutes, c.behindMinutes);
    EXPECT_EQ(f.aNotOffered, c.aNot);
    // Way А's figures are compared only where it is offered: the refused rows of the table hold
    // placeholders, and value() on an empty wholeRateEnd would throw.
    if (c.aNot == WayANotOffered::none) {
      EXPECT_EQ(tenths(f.a.millilitresPerHour), c.aRate);
      EXPECT_EQ(f.a.wholeDropsPerMinute, c.aDrops);
      EXPECT_EQ(percentChangeText(f.a), c.aPercent);
      EXPECT_EQ(f.a.bigChange, c.big);
      EXPECT_EQ(clock(f.a.wholeRateEnd.value()), c.aEnd);
    }
    EXPECT_EQ(f.bNotOffered, WayBNotOffered::none);
    // Later drips keep their planned length and move with the end of the one read, so a wrong
    // shift shows in the whole list and not in its first span alone.
    EXPECT_EQ(spansFrom(f.b, c.drip), c.bSpans);
    EXPECT_EQ(f.b.endDifference, c.bDifference);
    EXPECT_EQ(clock(f.b.starts[0]), "08:00") << "drips before the reading's stay as planned";
  }
}

// The product's texts are in CP866 and the literals here in UTF-8, so each text is converted
// before it is compared. The second argument of wayAText and wayBText is the chosen way: the line
// of that way starts with "* ", the other with two spaces.
TEST_F(BedsideReading, TheWorkedReadingsInWords) {
  const auto p = typical();
  const auto first = readingFigures(p, {at(11, 0), 1, 2800});
  EXPECT_EQ(cp866ToUtf8(readingText(first)),
            "Замер 11:00 № 1: 280.0 мл (план 250.0), отстает на 30.0 мл, 22 мин");
  // 31 drops a minute are 7.75 in 15 s, shown as 8, and one drop takes 60 / 31 = 1.94 s, shown as
  // 1.9.
  EXPECT_EQ(cp866ToUtf8(wayAText(first, ReadingWay::finishOnTime)),
            "* А в срок: 93.3 мл/ч, 31 кап/мин (+11 %), 8 за 15 с, 1.9 с, конец 14:01");
  EXPECT_EQ(cp866ToUtf8(wayBText(first, ReadingWay::finishOnTime)),
            "  Б с той же скоростью: № 1 до 14:20, все до 08:20 +1, на 20 мин позже");
  EXPECT_EQ(cp866ToUtf8(wayBText(first, ReadingWay::keepTheRate)).substr(0, 2), "* ");
  EXPECT_TRUE(readingWarningLines(first).empty());

  const auto fast = readingFigures(p, {at(11, 0), 1, 3500});
  // 39 drops against 28 are 39 % more, over the limit. The size is asserted first because the next
  // line indexes the vector.
  ASSERT_EQ(readingWarningLines(fast).size(), 1u);
  EXPECT_EQ(cp866ToUtf8(readingWarningLines(fast)[0]),
            "А: изменение скорости больше 25 % - согласуйте с врачом");

  const auto empty = readingFigures(p, {at(13, 30), 1, 0});
  EXPECT_EQ(cp866ToUtf8(readingText(empty)),
            "Замер 13:30 № 1: 0.0 мл (план 41.7), впереди на 41.7 мл, 30 мин");
  // A way that is refused keeps its line and gives the reason in place of the figures.
  EXPECT_EQ(cp866ToUtf8(wayAText(empty, ReadingWay::keepTheRate)),
            "  А в срок: нельзя, во флаконе ничего не осталось");
  EXPECT_EQ(cp866ToUtf8(wayBText(empty, ReadingWay::keepTheRate)),
            "* Б с той же скоростью: № 1 до 13:30, все до 07:30 +1, на 30 мин раньше");

  const auto late = readingFigures(p, {at(15, 0), 1, 500});
  // The mark follows the way passed in even when that way is refused; replacing it by an offered
  // one is the work of shownWay, not of the text.
  EXPECT_EQ(cp866ToUtf8(wayAText(late, ReadingWay::finishOnTime)),
            "* А в срок: нельзя, плановый конец капельницы прошел");
  EXPECT_EQ(cp866ToUtf8(wayBText(late, ReadingWay::finishOnTime)),
            "  Б с той же скоростью: № 1 до 15:36, все до 09:36 +1, на 1 ч 36 мин позже");

  // A reading equal to the plan has its own wording, in place of a lag of 0.0 mL and 0 minutes.
  const auto onPlan = readingFigures(p, {at(11, 0), 1, 2500});
  EXPECT_EQ(cp866ToUtf8(readingText(onPlan)),
            "Замер 11:00 № 1: 250.0 мл (план 250.0), как по плану");
}

// An empty bottle seen after its planned end shows only that it ended by then. The row therefore
// keeps its planned span, the texts say "no later than", and neither a lag nor a hang of more than
// the planned time is claimed.
TEST_F(BedsideReading, AnEmptyBottleReadAfterItsEndEndedByTheReading) {
  const auto p = typical();
  const struct {
    long long minute;
    int drip;
    const char *reading, *wayB;
    std::vector<std::string> rows;  // from the reading's drip on, as way Б has them
  } cases[] = {
      // The last drip: the whole plan is over, when exactly is not known.
      {at(8, 0, 2),
       4,
       "Замер 08:00 +2 № 4: 0.0 мл (план 0.0), кончилась не позже замера",
       "* Б с той же скоростью: № 4 кончилась не позже 08:00 +2",
       {"02:00 +1 - 08:00 +1"}},
      {at(9, 0, 1),
       4,
       "Замер 09:00 +1 № 4: 0.0 мл (план 0.0), кончилась не позже замера",
       "* Б с той же скоростью: № 4 кончилась не позже 09:00 +1",
       {"02:00 +1 - 08:00 +1"}},
      // Still hanging, so the next drip starts at the reading at the earliest.
      {at(21, 0),
       2,
       "Замер 21:00 № 2: 0.0 мл (план 0.0), кончилась не позже замера",
       "* Б с той же скоростью: № 2 кончилась не позже 21:00, следующие с замера, все до "
       "09:00 +1, на 1 ч 0 мин позже",
       {"14:00 - 20:00", "21:00 - 03:00 +1", "03:00 +1 - 09:00 +1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reading);
    const auto f = readingFigures(p, {c.minute, c.drip, 0});
    // With nothing left there is no rate to work out for finishing on time, so a request for way А
    // falls back to way Б.
    EXPECT_EQ(shownWay(f, ReadingWay::finishOnTime), ReadingWay::keepTheRate);
    EXPECT_EQ(cp866ToUtf8(readingText(f)), c.reading);
    EXPECT_EQ(cp866ToUtf8(wayBText(f, ReadingWay::keepTheRate)), c.wayB);
    EXPECT_TRUE(readingWarningLines(f).empty()) << "it hung no longer than planned";
    std::vector<std::string> rows;
    // The rows are built drip by drip through the way shown, from the one read to the last of the
    // plan's four. For drip 2 empty at 21:00 its own row stays 14:00 - 20:00 while drip 3 moves
    // from 20:00 to 21:00.
    for (int n = c.drip; n <= 4; ++n)
      rows.push_back(spanText(dripAsTheWayHasIt(p.drips[n - 1], n, f, ReadingWay::keepTheRate)));
    EXPECT_EQ(rows, c.rows);
  }
  // Exactly at its end it is as planned; before its end it was early, and ended by the reading.
  EXPECT_EQ(cp866ToUtf8(readingText(readingFigures(p, {at(14, 0), 1, 0}))),
            "Замер 14:00 № 1: 0.0 мл (план 0.0), как по плану");
  // The flag stands for an end known only as "by the reading". At 13:30, before the planned 14:00,
  // way Б takes the reading itself as the end and the flag stays down.
  EXPECT_FALSE(readingFigures(p, {at(13, 30), 1, 0}).b.endedByTheReading);
}

TEST_F(BedsideReading, ADripReadBeforeItsPlannedStartRunsFromTheReading) {
  // Drip 2 is planned from 14:00; at 13:00 it hangs with 50 mL left: the sequence is ahead, and
  // at its rate it ends before its planned start.
  const auto p = typical();
  // The lag joins two parts: the reading is 60 minutes before the planned start, and the 450 mL
  // already gone stand for 450 * 360 / 500 = 324 planned minutes. Together that is 384 minutes, or
  // 6 h 24 min ahead.
  const auto f = readingFigures(p, {at(13, 0), 2, 500});
  EXPECT_TRUE(f.readBeforeItsStart);
  EXPECT_EQ(cp866ToUtf8(readingText(f)),
            "Замер 13:00 № 2: 50.0 мл (план 500.0), впереди на 450.0 мл, 6 ч 24 мин, начата "
            "раньше плана");
  // Way А has 420 minutes for 50 mL, 2.4 and so 2 whole drops a minute, which would really take 50
  // * 20 / 2 = 500 minutes. The span still shows the planned 20:00, and the difference is seen
  // only in the minutes column. Way Б at 28 drops takes 35.7 minutes, to 13:36.
  const struct {
    ReadingWay way;
    const char *span, *minutes;
  } ways[] = {
      {ReadingWay::finishOnTime, "*13:00 - 20:00", " 500.0"},
      {ReadingWay::keepTheRate, "*13:00 - 13:36", "  35.7"},
  };
  for (const auto& w : ways) {
    const auto row = dripAsTheWayHasIt(p.drips[1], 2, f, w.way);
    // The start has to move to the reading: with the planned 14:00 kept, way Б's row would read
    // 14:00 - 13:36.
    EXPECT_EQ(rowSpanText(row, 2, f), w.span) << "a row never ends before it starts";
    EXPECT_EQ(figureOrDashes("####.#", row.wholeRateMinutes), w.minutes);
    EXPECT_EQ(rowSpanText(dripAsTheWayHasIt(p.drips[0], 1, f, w.way), 1, f), "08:00 - 14:00")
        << "only the reading's drip is marked";
  }
  EXPECT_EQ(cp866ToUtf8(wayBText(f, ReadingWay::keepTheRate)),
            "* Б с той же скоростью: № 2 до 13:36, все до 01:36 +1, на 6 ч 24 мин раньше");
}

// shownWay keeps the way asked for if it is offered and otherwise turns to the other one, in both
// directions.
TEST_F(BedsideReading, TheRowsShowAWayThatIsOffered) {
  const auto p = typical();
  // At 14:10 the planned end, 14:00, has passed with 20 mL left: no time remains for way А, while
  // way Б can go on at 28 drops.
  const auto noA = readingFigures(p, {at(14, 10), 1, 200});
  EXPECT_EQ(shownWay(noA, ReadingWay::finishOnTime), ReadingWay::keepTheRate);
  EXPECT_EQ(shownWay(noA, ReadingWay::keepTheRate), ReadingWay::keepTheRate);
  EXPECT_EQ(shownWay(readingFigures(p, {at(11, 0), 1, 2800}), ReadingWay::finishOnTime),
            ReadingWay::finishOnTime);
  // 10 mL in 18 h at 10 drops/mL runs at 0 whole drops: only way А.
  const auto slow = planOf(36, {10, 10});
  const auto q = bedsideFigures(slow, evenly(slow), testing::utcStart(8 * 60), 10);
  EXPECT_EQ(shownWay(readingFigures(q, {at(9, 0), 1, 100}), ReadingWay::keepTheRate),
            ReadingWay::finishOnTime);
  // Neither: after its end, still running at 0 drops a minute.
  const auto neither = readingFigures(q, {at(3, 0, 1), 1, 50});
  EXPECT_FALSE(wayOffered(neither, ReadingWay::finishOnTime));
  EXPECT_FALSE(wayOffered(neither, ReadingWay::keepTheRate));
  // A way comes back even when neither is offered, so the result of shownWay alone does not prove
  // that its figures can be used; wayOffered tells that.
  EXPECT_EQ(shownWay(neither, ReadingWay::finishOnTime), ReadingWay::finishOnTime);
}

// The figures against a model of the reading written apart from the product's, in floating
// point, over random plans and readings; a figure whose exact value lies at a rounding edge is
// not judged.
TEST_F(BedsideReading, AgreeWithAnIndependentModelOverRandomPlans) {
  // The fixed seed makes a failing run repeat on the same standard library. Another library may
  // draw other plans from it, as the algorithm of uniform_int_distribution is not laid down by the
  // C++ standard.
  std::mt19937 random(20270102);
  const auto uniform = [&](long long from, long long to) {
    return std::uniform_int_distribution<long long>(from, to)(random);
  };
  const auto value = [](Rational r) {
    return static_cast<double>(r.numerator()) / static_cast<double>(r.denominator());
  };
  // Halves away from 0, or nothing when the value is too near a half to tell.
  const auto whole = [](double x) -> std::optional<long long> {
    // The sign is taken off first, since floor(x + 0.5) alone would turn -21.5 into -21 and not
    // -22.
    const double ax = x < 0 ? -x : x;
    // A value such as 31.5000001 gives nothing: floating point could put it on either side of the
    // half, while the product works in exact fractions.
    if (std::fabs(ax - std::floor(ax) - 0.5) < 1e-6) return std::nullopt;
    const auto r = static_cast<long long>(std::floor(ax + 0.5));
    return x < 0 ? -r : r;
  };
  // The day is counted in, so a row over midnight compares rightly: 02:20 +1 is 1580 and 20:20 is
  // 1220.
  const auto minutesOf = [](ClockTime t) { return t.day * 1440LL + t.hour * 60 + t.minute; };
  for (int run = 0; run < 120; ++run) {
    const int count = static_cast<int>(uniform(2, 12));
    const int hours = static_cast<int>(uniform(1, 48));
    std::vector<float> volumes;
    std::vector<long long> tenths;
    for (int i = 0; i < count; ++i) {
      // The tenths are kept beside the floats because a float holds a value like 9999.9 only
      // approximately, and the model needs the exact tenth.
      tenths.push_back(uniform(1, 99999));
      volumes.push_back(static_cast<float>(static_cast<double>(tenths.back()) / 10));
    }
    const int factor = dropFactors[static_cast<std::size_t>(uniform(0, 3))];
    const long long start = uniform(0, 1439);
    const auto plan = planOf(static_cast<float>(hours), volumes);
    const auto p = bedsideFigures(plan, evenly(plan), testing::utcStart(start), factor);
    // A drip's share need not be whole minutes: 1 h over 7 drips is 8.57 each. Such plans are what
    // tests the exact fractions.
    const double share = hours * 60.0 / count;
    const int drip = static_cast<int>(uniform(1, count));
    // Readings reach from the start to 24 h after the plan's end, the same window that
    // readingMinute accepts.
    const long long minute = uniform(start, start + hours * 60 + 1440);
    // About a quarter of the readings are forced to an empty or a full bottle; an even draw over
    // as many as 99999 tenths would hardly meet these edges.
    const long long leftTenths =
        uniform(0, 3) == 0 ? uniform(0, 1) * tenths[drip - 1] : uniform(0, tenths[drip - 1]);
    SCOPED_TRACE(::testing::Message()
                 << "run " << run << ": " << hours << " h, " << count << " drips, factor " << factor
                 << ", start " << start << ", drip " << drip << " at " << minute << " with "
                 << leftTenths << " tenths left");
    const auto f = readingFigures(p, {minute, drip, leftTenths});

    const double volume = tenths[drip - 1] / 10.0, left = leftTenths / 10.0;
    const double from = start + (drip - 1) * share, to = from + share, at = minute;
    // The planned level is full up to the drip's start, empty from its end on, and falls in a
    // straight line between them.
    const double planned = at <= from ? volume : at >= to ? 0 : volume * (to - at) / share;
    EXPECT_NEAR(value(f.plannedLeft), planned, 1e-6);
    // The lag is the time since the planned start less the time the volume gone should have taken:
    // in the worked reading 180 - 220 * 360 / 500 = 21.6, so 22.
    if (const auto behind = whole(at - from - (volume - left) * share / volume)) {
      EXPECT_EQ(f.behindMinutes, *behind);
    }
    const auto oldRate = whole(volume * factor / share);
    // Both ways rest on the planned whole rate, way А for its change and way Б for its pace, so
    // when that rate lies at a rounding edge the rest of the run is skipped.
    if (!oldRate) continue;
    ASSERT_EQ(p.drips[drip - 1].wholeDropsPerMinute, *oldRate);

    EXPECT_EQ(wayOffered(f, ReadingWay::finishOnTime), at < to && leftTenths > 0);
    if (wayOffered(f, ReadingWay::finishOnTime)) {
      const auto newRate = whole(left * factor / (to - at));
      if (newRate) {
        EXPECT_EQ(f.a.wholeDropsPerMinute, *newRate);
        // The limit is tested in whole numbers, with no division: 35 against 28 gives 700 > 700,
        // not big. From a planned 0 there is no percentage, so there a rate above 0 counts as big.
        EXPECT_EQ(f.a.bigChange, *oldRate > 0
                                     ? std::llabs(*newRate - *oldRate) * 100 > 25 * *oldRate
                                     : *newRate > 0);
      }
    }
    // An empty bottle leaves way Б open even at 0 drops a minute, as nothing has to run any more.
    EXPECT_EQ(wayOffered(f, ReadingWay::keepTheRate), leftTenths == 0 || *oldRate > 0);
    if (wayOffered(f, ReadingWay::keepTheRate)) {
      // With nothing left, the end is the reading, or the planned end if the reading is later:
      // newEnd then stays at the plan although the following drips start only at the reading.
      const double end = leftTenths > 0 ? at + left * factor / *oldRate : at > to ? to : at;
      EXPECT_NEAR(value(f.b.newEnd), end, 1e-6);
    }
    // Whichever way the rows show, none ends before it starts.
    const ReadingWay way = shownWay(f, ReadingWay::finishOnTime);
    for (int n = 1; n <= count; ++n) {
      const auto row = dripAsTheWayHasIt(p.drips[n - 1], n, f, way);
      // Equal clock times are allowed: a drip read as empty at its very start begins and ends in
      // the same minute.
      EXPECT_LE(minutesOf(row.startClock), minutesOf(row.endClock)) << "row " << n;
    }
  }
}

// The figures are chosen for width. At 23:51 the full 9999.9 mL have 29 of their 30 minutes left,
// which makes 9999.9 * 60 / 29 = 20689 drops a minute against 20000 planned. The width is measured
// in CP866, where a letter is one byte and so one column; in UTF-8 a Cyrillic letter takes two.
TEST_F(BedsideReading, LongLinesAreCutBetweenTheirParts) {
  const auto plan = planOf(1, {9999.9f, 9999.9f});
  const auto p = bedsideFigures(plan, evenly(plan), testing::utcStart(23 * 60 + 50), 60);
  const auto f = readingFigures(p, {23 * 60 + 51, 1, 99999});
  for (const auto& line : readingLines(f, ReadingWay::finishOnTime, 76))
    EXPECT_LE(line.size(), 76u) << cp866ToUtf8(line);
  const auto lines = readingLines(f, ReadingWay::finishOnTime, 76);
  ASSERT_GE(lines.size(), 4u);
  // rfind with position 0 can match only at the beginning, so this checks how the line starts and
  // leaves the place of the cut after it open.
  EXPECT_EQ(cp866ToUtf8(lines[1]).rfind(
                "* А в срок: 20689.4 мл/ч, 20689 кап/мин (+3 %), 5172 за 15 с, -- с,", 0),
            0u)
      << cp866ToUtf8(lines[1]);
  // A continued line is indented by four spaces, which sets it apart from the two-character mark
  // that opens a way's line.
  EXPECT_EQ(lines[2].substr(0, 4), "    ") << cp866ToUtf8(lines[2]);
}

TEST_F(BedsideReading, TheTimeOfTheReadingWithAndWithoutADayMarker) {
  // 36 h from 20:00 in two drips of 18 h: the plan ends at 08:00 +2.
  const auto plan = planOf(36, {500, 500});
  const auto p = bedsideFigures(plan, evenly(plan), testing::utcStart(20 * 60), 20);
  const long long now = at(21, 30);
  // Without a marker a time means its first occurrence from the start on, whatever the time now:
  // 20:00 is the start itself, but 19:59 and 10:00 fall on the next day. The last minute accepted
  // is 24 h after the plan's end, 08:00 +3. A blank answer means now.
  const struct {
    const char* answer;
    std::optional<long long> minute;
  } cases[] = {
      {"10:00", at(10, 0, 1)},
      {"10:00 +1", at(10, 0, 1)},
      {" 10:00+1 ", at(10, 0, 1)},
      {"21:00 +1", at(21, 0, 1)},
      {"20:00", at(20, 0)},
      {"19:59", at(19, 59, 1)},
      {"07:00 +3", at(7, 0, 3)},
      {"08:00 +3", at(8, 0, 3)},
      {"08:01 +3", std::nullopt},
      {"09:00 +3", std::nullopt},
      {"10:00 +4", std::nullopt},
      {"10:00 +0", std::nullopt},
      {"10:00 +", std::nullopt},
      {"10:00 1", std::nullopt},
      {"25:00", std::nullopt},
      {"abc", std::nullopt},
      {"+1", std::nullopt},
      {"", now},
      {"   ", now},
  };
  for (const auto& c : cases)
    EXPECT_EQ(readingMinute(c.answer, p, now), c.minute) << '"' << c.answer << '"';
  // A blank answer gets no exemption: the present minute is held to the same window as a typed
  // one.
  EXPECT_EQ(readingMinute("", p, at(19, 59)), std::nullopt) << "now before the start";
  EXPECT_EQ(readingMinute("", p, at(8, 0, 3)), at(8, 0, 3));
  EXPECT_EQ(readingMinute("", p, at(8, 1, 3)), std::nullopt) << "now 24 h 1 min after the end";

  // 21:00 +1 is drip 2 at 7 h of its 18.
  const auto f = readingFigures(p, {at(21, 0, 1), plannedDripAt(p, at(21, 0, 1)), 3000});
  EXPECT_EQ(f.reading.drip, 2);
  EXPECT_EQ(tenths(f.plannedLeft), "305.6");
}

TEST_F(BedsideReading, ClockTimesOfTheLocalZoneAcrossTheChangeToSummerTime) {
  const testing::TimeZone zone("Europe/Berlin");
  // 20:00 on 27.03.2027, two drips of 600 mL over 12 h: drip 1 20:00 - 03:00 +1, as at 02:00
  // the clock goes to 03:00.
  const auto start = startAt(testing::utc(2027, 3, 27, 19, 0));
  const auto plan = planOf(12, {600, 600});
  const auto p = bedsideFigures(plan, evenly(plan), start, 20);
  const long long real = 20 * 60;  // the plan's minutes are real ones from the start on
  // 02:30 does not exist that night and is refused with or without its marker. 03:00 comes six
  // real hours after 20:00, where subtracting the clock times would give seven.
  const struct {
    const char* answer;
    std::optional<long long> minute;
  } cases[] = {
      {"01:00", real + 5 * 60}, {"01:00 +1", real + 5 * 60}, {"03:00", real + 6 * 60},
      {"02:30", std::nullopt},  {"02:30 +1", std::nullopt},  {"04:00 +1", real + 7 * 60},
      {"20:00", real},          {"21:00", real + 60},
  };
  for (const auto& c : cases)
    EXPECT_EQ(readingMinute(c.answer, p, real), c.minute) << c.answer;
  // A minute shared by two drips belongs to the later one, so a reading at the change is taken for
  // the bottle just hung.
  EXPECT_EQ(plannedDripAt(p, real + 6 * 60), 2) << "03:00 +1 is drip 1's end";

  const auto f = readingFigures(p, {real + 5 * 60, 1, 1000});
  EXPECT_EQ(cp866ToUtf8(readingText(f)), "Замер 01:00 +1 № 1: 100.0 мл (план 100.0), как по плану");
  // 100 mL at 33 drops a minute take 60.6 real minutes: 02:00:36 in winter time is 03:01.
  EXPECT_EQ(cp866ToUtf8(wayBText(f, ReadingWay::keepTheRate)),
            "* Б с той же скоростью: № 1 до 03:01 +1, все до 09:01 +1, на 1 мин позже");
  // The start's moment counts seconds and the plan minutes, so 3600 more is one hour of the plan.
  EXPECT_EQ(planMinuteAt(p, start.moment + 3600), real + 60);
}

TEST_F(BedsideReading, TheDripAndTheMillilitresLeft) {
  const auto p = typical();
  // A blank answer takes the drip planned for that minute, and after the plan's end the last one.
  // A typed number may differ from the plan, as 1 at 15:00 does, but must be a whole number from 1
  // to the count of drips.
  const struct {
    const char* answer;
    long long minute;
    std::optional<int> drip;
  } drips[] = {
      {"", at(15, 0), 2},
      {"", at(8, 0), 1},
      {"", at(13, 59), 1},
      {"", at(14, 0), 2},
      {"", at(7, 59, 1), 4},
      {"", at(9, 0, 1), 4},
      {"1", at(15, 0), 1},
      {" 4 ", at(15, 0), 4},
      {"0", at(15, 0), std::nullopt},
      {"5", at(15, 0), std::nullopt},
      {"1.0", at(15, 0), std::nullopt},
      {"x", at(15, 0), std::nullopt},
      {"-1", at(15, 0), std::nullopt},
  };
  for (const auto& c : drips)
    EXPECT_EQ(readingDrip(c.answer, p, c.minute), c.drip) << '"' << c.answer << '"';

  const auto q = bedsideFigures(planOf(24, {500, 250.5f}), evenly(planOf(24, {500, 250.5f})),
                                testing::utcStart(0), 20);
  // The answer becomes whole tenths, 280.5 giving 2805, and the limit is the volume of the drip
  // named, so 500 is accepted for drip 1 but 250.6 refused for drip 2. A second decimal is refused
  // and not rounded, and at least one digit is needed.
  const struct {
    const char* answer;
    int drip;
    std::optional<long long> tenths;
  } left[] = {
      {"0", 1, 0},
      {"500", 1, 5000},
      {"500.0", 1, 5000},
      {"500.1", 1, std::nullopt},
      {" 280.5 ", 1, 2805},
      {".5", 1, 5},
      {"280.", 1, 2800},
      {"280.55", 1, std::nullopt},
      {"250.5", 2, 2505},
      {"250.6", 2, std::nullopt},
      {"-1", 1, std::nullopt},
      {"", 1, std::nullopt},
      {".", 1, std::nullopt},
      {"1e2", 1, std::nullopt},
      {"28 0", 1, std::nullopt},
      {"280,5", 1, std::nullopt},
  };
  for (const auto& c : left)
    EXPECT_EQ(readingTenthsLeft(c.answer, q, c.drip), c.tenths) << '"' << c.answer << '"';
}

TEST_F(BedsideReading, TheTwentyFivePerCentLimitJudgedExactly) {
  // 28 drops a minute planned: 35 and 21 are 25 % exactly.
  const auto p = typical();
  // Two drips of 200 mL in an hour each at 60 drops/mL: 200 planned.
  const auto plan = planOf(2, {200, 200});
  const auto q = bedsideFigures(plan, evenly(plan), testing::utcStart(8 * 60), 60);
  // 83 planned at 60 drops/mL, 180 minutes left at 11:00: 104 and 62 are 25.3 % off.
  const auto r = typical(60);
  // 1000.5 mL in 30 minutes at 60 drops/mL: 2001 planned, and 2502 or 1500 are 25.04 % off,
  // which one decimal would still show as 25.0.
  const auto big = planOf(1, {1000.5f, 1000.5f});
  const auto t = bedsideFigures(big, evenly(big), testing::utcStart(8 * 60), 60);
  // The volumes left are picked to give whole drop rates: at 11:00 180 minutes remain, and 315 *
  // 20 / 180 is exactly 35. The percentage is shown whole unless that would hide a crossed limit:
  // 104 against 83 is 25.3 % and would round to 25, so it gets a decimal, and where even that
  // reads 25.0 the text says "more than".
  const struct {
    const BedsideFigures* plan;
    long long minute, tenthsLeft;
    int drops;
    const char* percent;
    bool big;
  } cases[] = {
      {&p, at(11, 0), 3150, 35, " (+25 %)", false},
      {&p, at(11, 0), 3240, 36, " (+29 %)", true},
      {&p, at(11, 0), 1890, 21, " (-25 %)", false},
      {&p, at(11, 0), 1800, 20, " (-29 %)", true},
      {&q, at(8, 30), 1250, 250, " (+25 %)", false},
      {&q, at(8, 30), 1255, 251, " (+26 %)", true},
      {&q, at(8, 30), 750, 150, " (-25 %)", false},
      {&q, at(8, 30), 745, 149, " (-26 %)", true},
      {&q, at(8, 30), 1000, 200, "", false},
      {&r, at(11, 0), 3120, 104, " (+25.3 %)", true},
      {&r, at(11, 0), 1860, 62, " (-25.3 %)", true},
      {&t, at(8, 10), 8340, 2502, " (больше +25 %)", true},
      {&t, at(8, 10), 5000, 1500, " (больше -25 %)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    const auto f = readingFigures(*c.plan, {c.minute, 1, c.tenthsLeft});
    EXPECT_EQ(f.a.wholeDropsPerMinute, c.drops);
    EXPECT_EQ(cp866ToUtf8(percentChangeText(f.a)), c.percent);
    EXPECT_EQ(f.a.bigChange, c.big);
    const auto warnings = readingWarningLines(f);
    // The warning must appear once when the change is big and otherwise not at all, so text and
    // flag cannot drift apart. The lines are still in CP866 here, and so is the literal they are
    // compared with.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                         "А: изменение скорости больше 25 % - согласуйте с врачом"_cp),
              c.big ? 1 : 0);
  }
}

TEST_F(BedsideReading, BothWaysAtEachFactor) {
  const struct {
    int factor;
    int planned, drops;
    const char* percent;
    int per15;
    const char *seconds, *aEnd, *bEnd;
    long long bDifference;
  } cases[] = {
      {10, 14, 16, " (+14 %)", 4, "3.8", "13:55", "14:20", 20},
      {15, 21, 23, " (+10 %)", 6, "2.6", "14:03", "14:20", 20},
      {20, 28, 31, " (+11 %)", 8, "1.9", "14:01", "14:20", 20},
      {60, 83, 93, " (+12 %)", 23, "0.6", "14:01", "14:22", 22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor);
    const auto p = typical(c.factor);
    EXPECT_EQ(p.drips[0].wholeDropsPerMinute, c.planned);
    const auto f = readingFigures(p, {at(11, 0), 1, 2800});
    EXPECT_EQ(tenths(f.a.millilitresPerHour), "93.3");
    EXPECT_EQ(f.a.wholeDropsPerMinute, c.drops);
    EXPECT_EQ(percentChangeText(f.a), c.percent);
    EXPECT_EQ(f.a.dropsPer15Seconds, c.per15);
    EXPECT_EQ(tenths(f.a.secondsPerDrop.value()), c.seconds);
    EXPECT_EQ(clock(f.a.wholeRateEnd.value()), c.aEnd);
    EXPECT_EQ(clock(f.b.ends[0]), c.bEnd);
    EXPECT_EQ(f.b.endDifference, c.bDifference);
  }
}

TEST_F(BedsideReading, SlowAndStoppedRatesAndLongHangs) {
  // 10 mL in 18 h at 10 drops/mL: 0.09 drops a minute planned, 0 whole: way Б cannot run it.
  const auto plan = planOf(36, {10, 10});
  const auto p = bedsideFigures(plan, evenly(plan), testing::utcStart(8 * 60), 10);
  ASSERT_EQ(p.drips[0].wholeDropsPerMinute, 0);
  // Way А is still offered here, as there is time and fluid left, but 10 * 10 / 1020 rounds to 0
  // drops: its text says that it will not run, and the warning is stopped.
  const auto f = readingFigures(p, {at(9, 0), 1, 100});
  EXPECT_EQ(f.bNotOffered, WayBNotOffered::doesNotRun);
  EXPECT_EQ(f.a.wholeDropsPerMinute, 0);
  EXPECT_EQ(f.a.percentChange, std::nullopt);
  EXPECT_EQ(f.a.warnings, std::vector<BedsideWarning>{BedsideWarning::stopped});
  EXPECT_EQ(cp866ToUtf8(wayAText(f, ReadingWay::finishOnTime)),
            "* А в срок: 0.6 мл/ч, 0 кап/мин, -- за 15 с, -- с, не пойдет");
  EXPECT_EQ(cp866ToUtf8(wayBText(f, ReadingWay::finishOnTime)),
            "  Б с той же скоростью: нельзя, капельница при 0 кап/мин не пойдет");
  const auto none = readingFigures(p, {at(9, 0), 1, 0});
  EXPECT_EQ(none.bNotOffered, WayBNotOffered::none) << "with nothing left the drip is over";

  // 500 mL in 18 h at 20 drops/mL is 9 drops a minute; 450 mL left after 1 h needs 9 again.
  const auto slow = planOf(36, {500, 500});
  const auto s = bedsideFigures(slow, evenly(slow), testing::utcStart(8 * 60), 20);
  // 490 mL at 9 drops take 18 h 9 min. The hang is counted from the drip's start and not from the
  // reading: with 1 h already passed it stays under a day, with the 12 h passed at 20:00 below it
  // comes to 30 h 9 min.
  EXPECT_FALSE(readingFigures(s, {at(9, 0), 1, 4900}).b.longerThanADay);
  const auto g = readingFigures(s, {at(20, 0), 1, 4900});
  ASSERT_TRUE(g.b.longerThanADay) << "9 drops a minute take 18 h 9 min for 490 mL, from 20:00";
  EXPECT_EQ(cp866ToUtf8(readingWarningLines(g).back()), "Б: Висит дольше 24 час.: смените систему");
  // 450 mL in the last minute of a drip: far above 200 mL/h.
  const auto h = readingFigures(s, {at(1, 59, 1), 1, 4500});
  EXPECT_EQ(h.a.warnings, std::vector<BedsideWarning>{BedsideWarning::fast});
  // 50 mL over the 1020 minutes left are 0.98, so 1 drop a minute, against 9 planned: -89 %.
  const auto k = readingFigures(s, {at(9, 0), 1, 500});
  EXPECT_EQ(k.a.warnings, std::vector<BedsideWarning>{BedsideWarning::tooSlowToCount});
  EXPECT_NE(
      cp866ToUtf8(wayAText(k, ReadingWay::finishOnTime)).find("1 кап/мин (-89 %), -- за 15 с"),
      std::string::npos)
      << "a drip that runs never shows 0 drops in 15 s";
}

TEST_F(BedsideReading, WayAsSentenceDashesWhereTheRowsDo) {
  // 500 mL in 18 h at 20 drops/mL, 9 drops a minute: from 09:00 1020 minutes are left, from
  // 01:59 +1 one.
  const auto plan = planOf(36, {500, 500});
  const auto p = bedsideFigures(plan, evenly(plan), testing::utcStart(8 * 60), 20);
  // Three drops a minute are 0.75 in 15 s and get dashes where rounding would give 1; four are the
  // first to be counted. At the fast end 600 drops are 0.1 s apart and still shown, while 800 are
  // 0.075 s apart and get dashes, though that too would round to 0.1.
  const struct {
    long long minute, tenthsLeft;
    int drops;
    const char *per15, *seconds;
  } cases[] = {
      {at(9, 0), 500, 1, "--", "60.0"},       {at(9, 0), 1000, 2, "--", "30.0"},
      {at(9, 0), 1500, 3, "--", "20.0"},      {at(9, 0), 2000, 4, "1", "15.0"},
      {at(1, 59, 1), 300, 600, "150", "0.1"}, {at(1, 59, 1), 400, 800, "200", "--"},
      {at(1, 59, 1), 600, 1200, "300", "--"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drops);
    const auto f = readingFigures(p, {c.minute, 1, c.tenthsLeft});
    ASSERT_EQ(f.a.wholeDropsPerMinute, c.drops);
    const std::string figures = std::string(c.per15) + " за 15 с, " + c.seconds + " с, ";
    // The leading comma and space make the search match the whole number, so that "1 за 15 с" is
    // not found inside "31 за 15 с".
    EXPECT_NE(cp866ToUtf8(wayAText(f, ReadingWay::finishOnTime)).find(", " + figures),
              std::string::npos)
        << cp866ToUtf8(wayAText(f, ReadingWay::finishOnTime));
    // The row's columns are padded to their width, hence the trimming; what is left must be the
    // same text as in the sentence, dashes included.
    const auto row = dripAsTheWayHasIt(p.drips[0], 1, f, ReadingWay::finishOnTime);
    EXPECT_EQ(trimmed(dropsPer15SecondsText(row)), c.per15);
    EXPECT_EQ(trimmed(secondsPerDropText(row)), c.seconds);
  }
}

}  // namespace
}  // namespace korvela

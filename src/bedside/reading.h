// A bedside reading (what is left in the hanging bottle at a clock time) against the plan, and
// the two ways on from it: way А speeds up or slows down that drip to finish it at its planned
// end; way Б keeps its planned whole rate and moves every later drip by the difference. Pure
// computation in exact fractions, from the bedside figures: it draws nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "bedside/figures.h"
#include "modelling/rational.h"

namespace korvela {

inline constexpr long long tenthsPerMillilitre = 10;

struct BedsideReading {
  long long minute = 0;  // after the midnight of the start's day
  int drip = 1;
  long long tenthsLeft = 0;  // of a mL, as typed

  Rational millilitresLeft() const { return {tenthsLeft, tenthsPerMillilitre}; }
};

// A moment (seconds since 1970 UTC, a whole minute) as a minute of the plan: the minutes elapsed
// since its start, which is a real moment.
long long planMinuteAt(const BedsideFigures& plan, std::int64_t moment);

// The answers of the three questions; nothing for a wrong one. An empty answer is taken here:
// `now` for the time, the drip the plan has running then for the drip.
std::optional<long long> readingMinute(std::string_view answer, const BedsideFigures& plan,
                                       long long now);
std::optional<int> readingDrip(std::string_view answer, const BedsideFigures& plan,
                               long long minute);
std::optional<long long> readingTenthsLeft(std::string_view answer, const BedsideFigures& plan,
                                           int drip);
// The drip the plan has running at a moment: the last one after its end.
int plannedDripAt(const BedsideFigures& plan, long long minute);

// Which way the panel's rows and the sheet show.
enum class ReadingWay { finishOnTime, keepTheRate };

enum class WayANotOffered { none, plannedEndPassed, nothingLeft };
enum class WayBNotOffered { none, doesNotRun };

// What is left at the reading, run from it to the drip's planned end (its clock times left unset):
// its rate, its whole drops and how long it runs at them, with what way А adds.
struct WayA : BedsideDrip {
  // Against the planned whole rate, exact; nothing when the plan's drip does not run.
  std::optional<Rational> percentChange;
  std::optional<ClockTime> wholeRateEnd;  // the end at the whole rate
  bool bigChange = false;                 // by more than 25 % either way, judged exactly
  std::vector<BedsideWarning> warnings;   // the panel's own, for the new rate
};

struct WayB {
  // Every drip's clock times: the earlier ones as planned, the reading's drip with its new end,
  // each later one moved by the same difference with its planned minutes.
  std::vector<ClockTime> starts, ends;  // drip i at index i - 1
  ClockTime sequenceEnd;
  Rational newEnd;              // of the reading's drip, minutes after the start day's midnight
  Rational shift;               // of every later drip
  long long endDifference = 0;  // shown new end less shown planned end, whole minutes
  bool longerThanADay = false;  // the reading's drip now hangs more than 24 hours
  // An empty bottle read after its planned end ended at the latest at the reading, when is not
  // known: it keeps its planned end, and the drips after it start at the reading.
  bool endedByTheReading = false;
};

struct ReadingFigures {
  BedsideReading reading;
  ClockTime time;
  Rational plannedLeft;  // mL
  Rational behind;       // mL: left less planned left; below 0 when ahead
  // The reading less the moment the plan has this much left, whole, halves up in magnitude.
  long long behindMinutes = 0;
  // The drip hangs at the reading before its planned start: its row starts at the reading.
  bool readBeforeItsStart = false;
  WayANotOffered aNotOffered = WayANotOffered::none;
  WayA a;
  WayBNotOffered bNotOffered = WayBNotOffered::none;
  WayB b;
};

ReadingFigures readingFigures(const BedsideFigures& plan, const BedsideReading& reading);

bool wayOffered(const ReadingFigures& f, ReadingWay way);
// The way the rows show: the chosen one when it is offered, else the other when that one is.
ReadingWay shownWay(const ReadingFigures& f, ReadingWay chosen);
ReadingWay otherWay(ReadingWay way);

// Drip `number` of the plan as the chosen way has it, for the rows of the panel and the sheet:
// way А gives the reading's drip its new rate, way Б moves its end and every later drip's times.
BedsideDrip dripAsTheWayHasIt(const BedsideDrip& drip, int number, const ReadingFigures& f,
                              ReadingWay way);
// The level marks of drip `number` as the chosen way has them: the reading's drip from the
// reading on, down to its new end; a moved drip at its moved times.
std::vector<LevelMark> levelMarksOfTheWay(const BedsideFigures& plan, int number,
                                          const ReadingFigures& f, ReadingWay way);

// A change of a whole rate by more than this per cent either way is for the doctor to agree.
inline constexpr int bigRateChangePercent = 25;

}  // namespace korvela

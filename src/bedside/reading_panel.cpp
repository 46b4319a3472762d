#include "bedside/reading_panel.h"

#include <algorithm>
#include <string>

#include "bedside/message.h"
#include "bedside/panel_question.h"
#include "bedside/reading_text.h"
#include "bedside/state.h"
#include "console/calendar.h"
#include "console/console.h"
#include "console/strings.h"
#include "modelling/rational.h"

namespace korvela {

namespace {

// Now, rounded to the minute, as a minute of the plan.
long long minutesNow(const BedsideFigures& figures) {
  return planMinuteAt(figures, startAt(secondsNow()).moment);
}

}  // namespace

void switchReadingWay(const InfusionPlan& plan, const DripSchedule& schedule) {
  const auto reading = currentReading(figuresOf(plan, schedule, bedsideSettings));
  if (!reading) return;
  const ReadingWay shown = shownWay(*reading, bedsideReadingState.way);
  const ReadingWay other = otherWay(shown);
  if (wayOffered(*reading, other))
    bedsideReadingState.way = other;
  else
    tellNoOtherWay(trimmed(other == ReadingWay::finishOnTime ? wayAText(*reading, shown)
                                                             : wayBText(*reading, shown)));
}

void askBedsideReading(const InfusionPlan& plan, const DripSchedule& schedule) {
  const BedsideFigures exact = figuresOf(plan, schedule, bedsideSettings);
  BedsideReading reading;
  const auto timeTaken = [&](const std::string& answer) {
    const auto minute = readingMinute(answer, exact, minutesNow(exact));
    if (minute) reading.minute = *minute;
    return minute.has_value();
  };
  const auto dripTaken = [&](const std::string& answer) {
    const auto drip = readingDrip(answer, exact, reading.minute);
    if (drip) reading.drip = *drip;
    return drip.has_value();
  };
  const auto leftTaken = [&](const std::string& answer) {
    const auto left = readingTenthsLeft(answer, exact, reading.drip);
    if (left) reading.tenthsLeft = *left;
    return left.has_value();
  };
  // A decimal comma is refused, as at the volume questions, but the nurse is told to type the
  // point, with the figure meant when it is one the question takes.
  const auto leftWhyWrong = [&](const std::string& answer) {
    if (answer.find(',') == std::string::npos) return std::string{};
    std::string pointed = answer;
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    const auto left = readingTenthsLeft(pointed, exact, reading.drip);
    if (!left) return std::string("Дробную часть отделяйте точкой."_cp);
    return joined({"Дробную часть отделяйте точкой: "_cp,
                   trimmed(pictureText("####.#", Rational{*left, tenthsPerMillilitre}))});
  };
  // Esc leaves as F10 does: a half-given reading is no reading.
  if (!askOnThePanel(plan, schedule, "Время замера, часы:минуты (+1..+3)? "_cp, timeTaken, true) ||
      !askOnThePanel(plan, schedule, "Какая капельница висит, номер? "_cp, dripTaken, true) ||
      !askOnThePanel(plan, schedule, "Сколько мл осталось во флаконе? "_cp, leftTaken, true,
                     leftWhyWrong))
    return;
  bedsideReadingState = {reading, ReadingWay::finishOnTime};
}

}  // namespace korvela

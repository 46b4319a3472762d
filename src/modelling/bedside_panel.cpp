#include "modelling/bedside_panel.h"

#include <chrono>
#include <string>

#include "accessories/blanker.h"
#include "accessories/calculator.h"
#include "accessories/help.h"
#include "console/calendar.h"
#include "console/console.h"
#include "console/widgets.h"
#include "modelling/bedside_sheet.h"

namespace korvela {

BedsideSettings bedsideSettings;

namespace {

constexpr std::uint8_t startKey = 62;   // F4
constexpr std::uint8_t factorKey = 64;  // F6

constexpr int daysIn(int year, int month) {
  constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

CalendarDate dayAfter(CalendarDate d) {
  if (++d.day > daysIn(d.year, d.month)) {
    d.day = 1;
    if (++d.month > 12) {
      d.month = 1;
      ++d.year;
    }
  }
  return d;
}

// The time of day rounded to the minute; from 23:59:30 on that is midnight of the next day.
void startFromTheClock() {
  const LocalClock now = localClock();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.timeOfDay).count();
  int minute = static_cast<int>((seconds + 30) / 60);
  CalendarDate date = now.date;
  if (minute >= minutesPerDay) {
    minute -= minutesPerDay;
    date = dayAfter(date);
  }
  bedsideSettings = {true, minute, date, bedsideSettings.factor};
}

void bindSingleKeys() {
  bindFunctionKey(1, std::string(1, markerF1));
  bindFunctionKey(2, std::string(1, markerF2));
  bindFunctionKey(3, std::string(1, markerF3));
  bindFunctionKey(9, std::string(1, markerF9));
  bindFunctionKey(10, std::string(1, markerF10));
}

void bindLineInputKeys() {
  bindFunctionKey(1, std::string{markerF1, keyEnter});
  bindFunctionKey(2, std::string{markerF2, keyEnter});
  bindFunctionKey(3, std::string{markerF3, keyEnter});
  bindFunctionKey(10, std::string{markerF10, keyEnter});
}

void showPanelHelp() {
  helpTopic = {bedsideHelpFirst, bedsideHelpLast};
  showHelp();
}

}  // namespace

void askBedsideStart(const InfusionPlan& plan, const DripSchedule& schedule) {
  const std::string_view prompt = "Время начала, часы:минуты? "_cp;
  const int width = static_cast<int>(prompt.size()) + 12;
  for (;;) {
    drawBedsidePanel(plan, schedule);
    bindLineInputKeys();
    std::string answer;
    InputBox(7, 5, 3, 8, 20, width, 3, prompt, answer);
    if (answer.size() == 1) {
      const char command = answer.front();
      if (command == markerF1) {
        showPanelHelp();
        continue;
      }
      if (command == markerF2) {
        blankScreen();
        continue;
      }
      if (command == markerF3) {
        runCalculator();
        continue;
      }
      if (command == markerF10) return;
    }
    if (const auto minute = parseClockTime(answer)) {
      bedsideSettings.startMinute = *minute;
      bedsideSettings.startDate = localClock().date;
      bedsideSettings.startSet = true;
      return;
    }
    showWrongInput();
  }
}

void showBedsidePanel(const InfusionPlan& plan, const DripSchedule& schedule) {
  if (!bedsideSettings.startSet) startFromTheClock();
  for (;;) {
    // Every accessory draws over the panel; it is drawn anew rather than kept in a page, as
    // pages 3 and 4 belong to the accessories themselves.
    drawBedsidePanel(plan, schedule);
    bindSingleKeys();
    waitKey();
    if (typedMarker()) {  // a marker character from the keyboard, not from its function key
      beep();
      continue;
    }
    if (lastKey.size() != 1) {
      const auto scanCode = static_cast<std::uint8_t>(lastKey[1]);
      if (scanCode == startKey)
        askBedsideStart(plan, schedule);
      else if (scanCode == factorKey)
        bedsideSettings.factor = nextDropFactor(bedsideSettings.factor);
      else
        beep();
      continue;
    }
    const char key = lastKey.front();
    if (key == markerF1) {
      showPanelHelp();
    } else if (key == markerF2) {
      blankScreen();
    } else if (key == markerF3) {
      runCalculator();
    } else if (key == markerF10 || key == keyEsc) {
      copyPage(2, 0);
      return;
    } else if (key == markerF9) {
      printBedsideSheet(plan, schedule);
    } else {
      beep();
    }
  }
}

}  // namespace korvela

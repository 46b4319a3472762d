#include "modelling/bedside_panel.h"

#include <chrono>
#include <string>

#include "accessories/help.h"
#include "console/calendar.h"
#include "console/console.h"
#include "console/widgets.h"
#include "modelling/bedside_sheet.h"
#include "modelling/screen_keys.h"

namespace korvela {

BedsideSettings bedsideSettings;

namespace {

constexpr std::uint8_t startKey = 62;   // F4
constexpr std::uint8_t factorKey = 64;  // F6
constexpr HelpTopic panelHelp{bedsideHelpFirst, bedsideHelpLast};

CalendarDate dayAfter(CalendarDate d) {
  using namespace std::chrono;
  const year_month_day next{
      sys_days{year{d.year} / static_cast<unsigned>(d.month) / static_cast<unsigned>(d.day)} +
      days{1}};
  return {static_cast<int>(next.year()), static_cast<int>(static_cast<unsigned>(next.month())),
          static_cast<int>(static_cast<unsigned>(next.day()))};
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
      if (openAccessory(answer.front(), panelHelp)) continue;
      if (answer.front() == markerF10) return;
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
    if (openAccessory(key, panelHelp)) {
      // drawn over the panel, which is drawn anew at the top of the loop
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

#include "bedside/panel.h"

#include <optional>
#include <string>

#include "accessories/help_topics.h"
#include "bedside/figures.h"
#include "bedside/message.h"
#include "bedside/panel_question.h"
#include "bedside/panel_view.h"
#include "bedside/reading_panel.h"
#include "bedside/sheet.h"
#include "bedside/start.h"
#include "bedside/state.h"
#include "console/calendar.h"
#include "console/console.h"
#include "modelling/screen_keys.h"

namespace korvela {

namespace {

constexpr std::uint8_t startKey = scan::f4;
constexpr std::uint8_t factorKey = scan::f6;
constexpr std::uint8_t readingKey = scan::f7;
constexpr std::uint8_t wayKey = scan::f8;

// The keys that scroll the lines below the drip rows.
std::optional<BlockStep> blockStepOf(std::uint8_t scanCode) {
  switch (scanCode) {
    case scan::up:
      return BlockStep::lineUp;
    case scan::down:
      return BlockStep::lineDown;
    case scan::pgUp:
      return BlockStep::pageUp;
    case scan::pgDn:
      return BlockStep::pageDown;
    default:
      return std::nullopt;
  }
}

}  // namespace

void askBedsideStart(const InfusionPlan& plan, const DripSchedule& schedule) {
  askOnThePanel(
      plan, schedule, "Время начала, часы:минуты? "_cp,
      [](const std::string& answer) {
        const auto minute = parseClockTime(answer);
        // A time typed is the nearest moment that shows it: at 23:55, 00:10 is tomorrow's.
        const auto start = minute ? nearestStart(*minute, secondsNow()) : std::nullopt;
        if (start) bedsideSettings.start = start;
        return start.has_value();
      },
      false);
}

void showBedsidePanel(const InfusionPlan& plan, const DripSchedule& schedule) {
  // The time of day rounded to the minute; from 23:59:30 on that is midnight of the next day.
  if (!bedsideSettings.start) bedsideSettings.start = startAt(secondsNow());
  showBelowTheRowsFromTheTop();
  runKeyLoop({
      // Every accessory draws over the panel; it is drawn anew rather than kept in a page, as
      // pages 3 and 4 belong to the accessories themselves.
      .beforeEachKey =
          [&] {
            drawBedsidePanel(plan, schedule);
            bindSingleKeys();
          },
      .extended =
          [&](std::uint8_t scanCode) {
            if (scanCode == startKey) {
              const auto before = bedsideSettings.start;
              askBedsideStart(plan, schedule);
              // The reading was timed against the old start.
              if (bedsideSettings.start != before) dropBedsideReading();
            } else if (scanCode == factorKey) {
              bedsideSettings.factor = nextDropFactor(bedsideSettings.factor);
            } else if (scanCode == readingKey) {
              askBedsideReading(plan, schedule);
            } else if (scanCode == wayKey && bedsideReadingState.reading) {
              switchReadingWay(plan, schedule);
            } else if (const auto step = blockStepOf(scanCode)) {
              if (!scrollBelowTheRows(*step)) beep();
            } else {
              beep();
            }
          },
      .character =
          [&](char key) {
            if (openAccessory(key, bedsideHelp)) {
              // drawn over the panel, which is drawn anew before the next key
            } else if (key == markerF10 || key == keyEsc) {
              copyPage(2, 0);
              return false;
            } else if (key == markerF9) {
              // The panel's own failures are told in the panel, which comes back with the plan.
              if (const auto failure = printBedsideSheet(plan, schedule)) {
                drawBedsidePanel(plan, schedule);  // the waiting box gone from under the message
                tellSheetNotPrinted(bedsideSheetName, *failure);
              }
            } else {
              beep();
            }
            return true;
          },
  });
}

}  // namespace korvela

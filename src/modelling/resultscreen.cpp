#include "modelling/resultscreen.h"

#include <algorithm>

#include "accessories/help_topics.h"
#include "console/console.h"
#include "console/strings.h"
#include "modelling/report.h"
#include "modelling/result_screen_hooks.h"
#include "modelling/screen_keys.h"

namespace korvela {

DripSchedule dripSchedule;

namespace {

constexpr int chartRow = 6;
constexpr std::uint8_t panelKey = scan::f5;  // unbound: it arrives as an extended key
constexpr int unitColumn = 70;  // the blank before "кап/мин." after a rate of five columns

void timesChanged() {
  if (resultScreenHooks.timesChanged) resultScreenHooks.timesChanged();
}

int rowOf(int drip) {
  return drip + 9;
}

// A bar is clipped at column 80: after many moves the one-cell minimum can push the bars past
// the right edge, and the chart must neither wrap into the table nor leave row 6.
void drawBar(int drip) {
  const auto i = static_cast<std::size_t>(drip);
  const int start = toInteger(dripSchedule.barStart[i]);
  const int length = toInteger(dripSchedule.barLength[i]);
  const int visible = std::min(length, screenColumns + 1 - start);
  if (start > screenColumns || visible <= 0) return;
  setColour(toInteger(dripSchedule.barColour[i]), 13);
  moveCursor(chartRow, start);
  writeText(repeatedCharacter(visible, "█"_cp[0]));
}

void drawTableRow(const InfusionPlan& plan, int drip) {
  moveCursor(rowOf(drip), 3);
  writePicture("##", static_cast<float>(drip));
  writeText("-я капельница:   "_cp);
  writePicture("####.#", plan.volume[static_cast<std::size_t>(drip)]);
  writeText(" мл.         "_cp);
  writeText("   час. "_cp);
  writeText("   мин.         "_cp);
  writeLine("      кап/мин."_cp);
}

// Every number cell, the two drips beside the selected boundary highlighted.
void drawAllNumbers(int dripCount) {
  const int selected = toInteger(dripSchedule.selected);
  for (int i = selected; i <= selected + 1; ++i) {
    setColour(14, 12);  // drawing a drip's numbers ends in the table's colours
    drawDripNumbers(i);
  }
  setColour(11, 13);
  for (int i = 1; i < selected; ++i)
    drawDripNumbers(i);
  for (int i = selected + 2; i <= dripCount; ++i)
    drawDripNumbers(i);
}

// One extended key: the model moves, then only the pair's bars and every number are redrawn,
// after a key the model does not know too.
void applyCursorKey(const InfusionPlan& plan, int dripCount, std::uint8_t scanCode) {
  const auto change = applyScheduleKey(plan, dripSchedule, scanCode);
  if (change == ScheduleChange::unknownKey) beep();
  // What was taken against the times as they were (a bedside reading) no longer fits them.
  if (change == ScheduleChange::minuteMoved) timesChanged();
  const int selected = toInteger(dripSchedule.selected);
  copyPage(2, 0);
  drawBar(selected);
  drawBar(selected + 1);
  drawAllNumbers(dripCount);
  copyPage(0, 2);
}

}  // namespace

void drawDripNumbers(int drip) {
  const auto i = static_cast<std::size_t>(drip);
  moveCursor(rowOf(drip), 3);
  writePicture("##", static_cast<float>(drip));
  moveCursor(rowOf(drip), 41);
  writePicture("##", dripSchedule.wholeHours[i]);
  moveCursor(rowOf(drip), 49);
  writePicture("##", dripSchedule.restMinutes[i]);
  moveCursor(rowOf(drip), 65);
  writePicture("###.#", dripSchedule.dropsPerMinute[i]);
  // A rate too wide for its cell runs over the unit; once it fits again, the unit is written
  // anew so that no digit of the wider figure stays behind to be read as part of this one.
  const std::string_view unit = " кап/мин."_cp;
  const int column = cursorPosition().column;
  const auto covered = static_cast<std::size_t>(column - unitColumn);
  if (covered < unit.size()) {
    setColour(11, 13);
    writeText(unit.substr(covered));
  }
}

void showResultScreen(InfusionPlan& plan) {
  const int dripCount = toInteger(plan.dripCount);
  dripSchedule = DripSchedule{};
  splitEvenly(plan, dripSchedule);
  timesChanged();  // a new plan
  copyPage(1, 0);
  setColour(11, 13);
  for (int i = 1; i <= dripCount; ++i)
    drawTableRow(plan, i);
  layoutBars(dripSchedule, plan.dripCount);
  for (int i = 1; i <= dripCount; ++i)
    drawBar(i);
  dripSchedule.selected = 1;
  drawAllNumbers(dripCount);
  copyPage(0, 2);
  bindSingleKeys();

  // Ў, ў, █, ▄ or ▌ typed on the keyboard beep: they are not F9, F10, F1, F2 or F3.
  runKeyLoop({
      .extended =
          [&](std::uint8_t scanCode) {
            if (scanCode == panelKey && resultScreenHooks.panelKey)
              resultScreenHooks.panelKey(plan, dripSchedule);  // puts this screen back from page 2
            else
              applyCursorKey(plan, dripCount, scanCode);
          },
      .character =
          [&](char key) {
            if (openAccessory(key, resultHelp)) {
              // drawn over the result screen, which comes back below
            } else if (key == markerF10 || key == keyEsc) {
              copyPage(1, 0);
              return false;
            } else if (key == markerF9) {
              printReport(plan, dripSchedule);
            } else {
              beep();
              return true;
            }
            copyPage(2, 0);
            return true;
          },
  });
}

}  // namespace korvela

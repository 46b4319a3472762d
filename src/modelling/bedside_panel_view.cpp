// The bedside panel's picture: a frame over the whole screen, the header, a row per drip, the
// whole-drop check and the warnings below, and its key hints on row 25.
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/strings.h"
#include "console/widgets.h"
#include "modelling/bedside.h"
#include "modelling/bedside_panel.h"
#include "modelling/bedside_text.h"

namespace korvela {

namespace {

constexpr int textColour = 0;
constexpr int alertForeground = 14, alertBackground = 12;  // the result screen's highlight
constexpr int firstDripRow = 5;
constexpr int lastTextRow = 23;
constexpr int textColumn = 3;
constexpr int durationsPerLine = 6;

void plainColours() {
  setColour(textColour, colourScheme.windowBackground);
}

void alertColours() {
  setColour(alertForeground, alertBackground);
}

void writeAt(int row, int column, std::string_view text) {
  moveCursor(row, column);
  writeText(text);
}

void drawFrameAndTitle() {
  windowGeometry = {1, 1, screenColumns, 24};
  drawFrame();
  const std::string_view title = " У ПОСТЕЛИ: ЧАСЫ, мл/ч, КАПЛИ "_cp;
  writeAt(1, (screenColumns - static_cast<int>(title.size())) / 2 + 1, title);
  writeAt(4, 1, joined({"╟"_cp, repeatedCharacter(screenColumns - 2, "─"_cp[0]), "╢"_cp}));
}

void drawHeader(const BedsideFigures& figures, const InfusionPlan& plan) {
  plainColours();
  writeAt(2, textColumn,
          joined({"Дата "_cp, dateText(bedsideSettings.startDate), "   Начало "_cp,
                  clockText(clockTimeAt(figures.startMinute)), "   Система "_cp}));
  // Any factor but the result screen's cannot be missed.
  if (figures.factor != defaultDropFactor) alertColours();
  writeText(factorText(figures.factor));
  plainColours();
  writeAt(3, textColumn,
          joined({"Всего "_cp, figureText("######.#", figures.totalVolume), " мл за "_cp,
                  figureText("##", plan.totalHours), " час., в среднем "_cp,
                  figureText("######.#", figures.meanMillilitresPerHour), " мл/ч"_cp}));
}

// A figure and its unit from `column`; the unit gives way before `next`, the figure never does.
void drawFigure(int row, int column, int next, const std::string& number, std::string_view unit,
                bool alert) {
  if (alert) alertColours();
  moveCursor(row, column);
  writeText(number);
  const int room = next - 1 - cursorPosition().column;
  if (room > 0) writeText(unit.substr(0, static_cast<std::size_t>(room)));
  plainColours();
}

void drawDripRow(int row, int number, const BedsideDrip& drip) {
  plainColours();
  moveCursor(row, textColumn);
  writePicture("##", static_cast<float>(number));
  drawFigure(row, 6, 17, pictureText("####.#", drip.volume), " мл"_cp, false);
  drawFigure(row, 17, 37, spanText(drip), "", isWarned(drip, BedsideWarning::longerThanADay));
  drawFigure(row, 37, 49, pictureText("####.#", drip.millilitresPerHour), " мл/ч"_cp,
             isWarned(drip, BedsideWarning::fast));
  const bool slow =
      isWarned(drip, BedsideWarning::stopped) || isWarned(drip, BedsideWarning::tooSlowToCount);
  drawFigure(row, 49, 62, pictureText("####", static_cast<double>(drip.wholeDropsPerMinute)),
             " кап/мин"_cp, slow);
  drawFigure(row, 62, 74, pictureText("###", static_cast<double>(drip.dropsPer15Seconds)),
             " за 15 с"_cp, slow);
  const std::string seconds = figureOrDashes("##.#", drip.secondsPerDrop);
  drawFigure(row, 74, 81, seconds, " с"_cp, slow);
}

void drawBelowTheRows(const BedsideFigures& figures) {
  const int count = static_cast<int>(figures.drips.size());
  int row = firstDripRow + count + (count < maxDrips ? 1 : 0);
  const auto line = [&row](std::string_view text) {
    if (row <= lastTextRow) writeAt(row++, textColumn, text);
  };
  plainColours();
  line(wholeDropCheckText(figures));
  for (const auto& text : wholeRateMinutesLines(figures, durationsPerLine))
    line(text);
  const auto warnings = warningLines(figures);
  if (warnings.empty()) line("Предупреждений нет."_cp);
  alertColours();
  for (const auto& text : warnings)
    line(text);
}

struct Hint {
  int column;
  std::string_view key;
  std::string_view text;
};

void drawKeyHints() {
  moveCursor(25, 1);
  setColour(colourScheme.statusForeground, colourScheme.statusBackground);
  writeText(std::string(screenColumns, ' '));
  const Hint hints[] = {{1, "Esc/F10", "-выход"_cp}, {16, "F1", "-Help"},
                        {25, "F2", "-гасить"_cp},    {36, "F3", "-калькул."_cp},
                        {49, "F4", "-начало"_cp},    {60, "F6", "-кап/мл"_cp},
                        {71, "F9", "-печать"_cp}};
  setColour(14, colourScheme.statusBackground);
  for (const auto& h : hints)
    writeAt(25, h.column, h.key);
  setColour(3, colourScheme.statusBackground);
  for (const auto& h : hints)
    writeAt(25, h.column + static_cast<int>(h.key.size()), h.text);
}

}  // namespace

void drawBedsidePanel(const InfusionPlan& plan, const DripSchedule& schedule) {
  const auto figures =
      bedsideFigures(plan, schedule, bedsideSettings.startMinute, bedsideSettings.factor);
  drawFrameAndTitle();
  drawHeader(figures, plan);
  for (std::size_t i = 0; i < figures.drips.size(); ++i)
    drawDripRow(firstDripRow + static_cast<int>(i), static_cast<int>(i) + 1, figures.drips[i]);
  drawBelowTheRows(figures);
  drawKeyHints();
}

}  // namespace korvela

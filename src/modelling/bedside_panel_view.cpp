// The bedside panel's picture: a frame over the whole screen, the header, a row per drip, the
// whole-drop check and the warnings below, and its key hints on row 25.
#include "modelling/bedside_panel_view.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/strings.h"
#include "console/widgets.h"
#include "modelling/bedside.h"
#include "modelling/bedside_panel.h"
#include "modelling/bedside_reading_panel.h"
#include "modelling/bedside_reading_text.h"
#include "modelling/bedside_text.h"

namespace korvela {

namespace {

constexpr int textColour = 0;
constexpr int alertForeground = 14, alertBackground = 12;  // the result screen's highlight
// Without colours the panel's light grey shows reversed, and so would the red: the alerts are
// shown plain and bold instead, which stands out against it.
constexpr int monochromeAlertForeground = 15, monochromeAlertBackground = 0;
constexpr int firstDripRow = 5;
constexpr int lastTextRow = 23;
constexpr int textColumn = 3;
constexpr int lastTextColumn = 78;
constexpr int durationsPerLine = 6;
constexpr int lastRateColumn = 79;  // the frame is in column 80

void plainColours() {
  setColour(textColour, colourScheme.windowBackground);
}

void alertColours() {
  if (screenShowsColours())
    setColour(alertForeground, alertBackground);
  else
    setColour(monochromeAlertForeground, monochromeAlertBackground);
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
          joined({"Дата "_cp, dateText(figures.startMoment.date), "   Начало "_cp,
                  clockText(figures.startClock()), "   Система "_cp}));
  // Any factor but the result screen's cannot be missed.
  if (figures.factor != dropsPerMillilitre) alertColours();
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

struct RateField {
  int column;  // its place when every field fits its own
  std::string text;
  bool alert;
};

// The rates of a row at their columns; when one is too wide for its place (thousands of mL an
// hour), one after another from the first column, dropping from the right what does not fit:
// a unit is never cut.
void drawRates(int row, const std::vector<RateField>& fields) {
  std::vector<PlacedText> placed;
  for (const auto& f : fields)
    placed.push_back({f.column, f.text});
  const bool inPlace = atTheirColumns(placed, lastRateColumn).has_value();
  int column = fields.front().column;
  for (const auto& f : fields) {
    if (inPlace) column = f.column;
    if (column + static_cast<int>(f.text.size()) - 1 > lastRateColumn) break;
    if (f.alert) alertColours();
    writeAt(row, column, f.text);
    plainColours();
    column += static_cast<int>(f.text.size()) + 1;
  }
}

void drawDripRow(int row, int number, const BedsideDrip& drip, const std::string& span) {
  plainColours();
  moveCursor(row, textColumn);
  writePicture("##", static_cast<float>(number));
  drawFigure(row, 6, 17, pictureText("####.#", drip.volume), " мл"_cp, false);
  drawFigure(row, 17, 37, span, "", isWarned(drip, BedsideWarning::longerThanADay));
  const bool slow =
      isWarned(drip, BedsideWarning::stopped) || isWarned(drip, BedsideWarning::tooSlowToCount);
  drawRates(
      row,
      {{37, joined({pictureText("####.#", drip.millilitresPerHour), " мл/ч"_cp}),
        isWarned(drip, BedsideWarning::fast)},
       {49, joined({pictureText("####", Rational(drip.wholeDropsPerMinute)), " кап/мин"_cp}), slow},
       {62, joined({dropsPer15SecondsText(drip), " за 15 с"_cp}), slow},
       {74, joined({secondsPerDropText(drip), " с"_cp}), slow}});
}

void drawBelowTheRows(const BedsideFigures& figures, const std::optional<ReadingFigures>& reading,
                      ReadingWay way) {
  const int count = static_cast<int>(figures.drips.size());
  int row = firstDripRow + count + (count < maxDrips ? 1 : 0);
  const auto line = [&row](std::string_view text) {
    if (row <= lastTextRow) writeAt(row++, textColumn, text);
  };
  // The reading first: on a full panel it is what the nurse has just asked for.
  if (reading) {
    plainColours();
    for (const auto& text : readingLines(*reading, way, lastTextColumn - textColumn + 1))
      line(text);
    alertColours();
    for (const auto& text : readingWarningLines(*reading))
      line(text);
  }
  plainColours();
  line(wholeDropCheckText(figures));
  const auto warnings = warningLines(figures);
  const auto durations = wholeRateMinutesLines(figures, durationsPerLine);
  // Below a reading the durations give way rather than the warnings under them.
  const auto needed =
      static_cast<int>(durations.size() + std::max<std::size_t>(warnings.size(), 1));
  if (row + needed - 1 <= lastTextRow)
    for (const auto& text : durations)
      line(text);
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
  const Hint hints[] = {
      {1, "Esc/F10", "-выход"_cp}, {15, "F1", "-Help"},    {23, "F2", "-гас."_cp},
      {31, "F3", "-кальк"_cp},     {40, "F4", "-нач."_cp}, {48, "F6", "-кап/мл"_cp},
      {58, "F7", "-замер"_cp},     {67, "F8", "-А/Б"_cp},  {74, "F9", "-печ."_cp}};
  setColour(14, colourScheme.statusBackground);
  for (const auto& h : hints)
    writeAt(25, h.column, h.key);
  setColour(3, colourScheme.statusBackground);
  for (const auto& h : hints)
    writeAt(25, h.column + static_cast<int>(h.key.size()), h.text);
}

}  // namespace

void drawBedsidePanel(const InfusionPlan& plan, const DripSchedule& schedule) {
  const auto figures = figuresOf(plan, schedule, bedsideSettings);
  const auto reading = currentReading(figures);
  const ReadingWay way =
      reading ? shownWay(*reading, bedsideReadingState.way) : bedsideReadingState.way;
  drawFrameAndTitle();
  drawHeader(figures, plan);
  for (std::size_t i = 0; i < figures.drips.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const BedsideDrip drip =
        reading ? dripAsTheWayHasIt(figures.drips[i], number, *reading, way) : figures.drips[i];
    drawDripRow(firstDripRow + static_cast<int>(i), number, drip,
                reading ? rowSpanText(drip, number, *reading) : spanText(drip));
  }
  if (reading) {
    // The reading's drip, whichever way the rows show.
    alertColours();
    writeAt(firstDripRow + reading->reading.drip - 1, textColumn + 2, "*");
  }
  drawBelowTheRows(figures, reading, way);
  drawKeyHints();
}

}  // namespace korvela

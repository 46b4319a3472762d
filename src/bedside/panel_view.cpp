// The bedside panel's picture: a frame over the whole screen, the header, a row per drip, the
// reading, the whole-drop check and the warnings below (scrolled when they do not all fit), and
// its key hints on row 25.
#include "bedside/panel_view.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bedside/figures.h"
#include "bedside/figures_text.h"
#include "bedside/reading_text.h"
#include "bedside/state.h"
#include "console/console.h"
#include "console/strings.h"
#include "console/widgets.h"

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

// A line below the drip rows; a warning stands out.
struct BlockLine {
  std::string text;
  bool warning = false;
};

std::vector<BlockLine> blockLines(const std::vector<std::string>& texts, bool warning) {
  std::vector<BlockLine> lines;
  for (const auto& text : texts)
    lines.push_back({text, warning});
  return lines;
}

void append(std::vector<BlockLine>& to, const std::vector<BlockLine>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

// Every line below the drip rows, in the order they are shown. When they all fit in `rows`, the
// reading comes first, what the nurse has just asked for, and the plan's lines follow as they
// always have; when they do not, the block scrolls, and every warning, the reading's and the
// plan's, comes before the lines that inform, the reading's too: a warning is never the line
// that waits below the block.
std::vector<BlockLine> linesBelowTheRows(const BedsideFigures& figures,
                                         const std::optional<ReadingFigures>& reading,
                                         ReadingWay way, int rows) {
  std::vector<BlockLine> said, readingWarnings;
  if (reading) {
    said = blockLines(readingLines(*reading, way, lastTextColumn - textColumn + 1), false);
    readingWarnings = blockLines(readingWarningLines(*reading), true);
  }
  const auto planWarnings = blockLines(warningLines(figures), true);
  const std::vector<BlockLine> check = {{wholeDropCheckText(figures), false}};
  std::vector<BlockLine> none;
  if (planWarnings.empty()) none.push_back({std::string("Предупреждений нет."_cp), false});
  const auto durations = blockLines(wholeRateMinutesLines(figures, durationsPerLine), false);

  std::vector<BlockLine> lines = said;
  append(lines, readingWarnings);
  std::vector<BlockLine> plan = check;
  append(plan, durations);
  append(plan, none);
  append(plan, planWarnings);
  if (static_cast<int>(lines.size() + plan.size()) <= rows) {
    append(lines, plan);
    return lines;
  }
  lines = readingWarnings;
  append(lines, planWarnings);
  append(lines, said);
  append(lines, check);
  append(lines, none);
  append(lines, durations);
  return lines;
}

// 1 строка, 2 строки, 5 строк.
std::string_view linesWord(int n) {
  if (n % 100 >= 11 && n % 100 <= 14) return "строк"_cp;
  if (n % 10 == 1) return "строка"_cp;
  if (n % 10 >= 2 && n % 10 <= 4) return "строки"_cp;
  return "строк"_cp;
}

// In the frame under the block, as its title is in the frame above: how many lines are above
// and below the ones shown, and the key that brings them. A mark that hides a warning is in the
// warnings' colours.
void drawScrollMarks(const std::vector<BlockLine>& lines, int first, int rows) {
  struct Mark {
    std::string text;
    bool warning;
  };
  std::vector<Mark> marks;
  const auto hidden = [&](int from, int to) {
    return std::any_of(lines.begin() + from, lines.begin() + to,
                       [](const BlockLine& line) { return line.warning; });
  };
  const int count = static_cast<int>(lines.size());
  const int above = first, below = count - first - rows;
  if (above > 0)
    marks.push_back({joined({" ↑ выше еще "_cp, digits(above), " ", linesWord(above), ": PgUp "}),
                     hidden(0, first)});
  if (below > 0)
    marks.push_back({joined({" ↓ ниже еще "_cp, digits(below), " ", linesWord(below), ": PgDn "}),
                     hidden(first + rows, count)});
  if (marks.empty()) return;
  int width = static_cast<int>(marks.size()) - 1;  // a rule between two
  for (const auto& m : marks)
    width += static_cast<int>(m.text.size());
  moveCursor(lastTextRow + 1, lastTextColumn + 1 - width);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    setColour(colourScheme.windowFrame, colourScheme.windowBackground);
    if (i > 0) writeText("═"_cp);
    if (marks[i].warning) alertColours();
    writeText(marks[i].text);
  }
  plainColours();
}

void drawBelowTheRows(const BedsideFigures& figures, const std::optional<ReadingFigures>& reading,
                      ReadingWay way) {
  const int count = static_cast<int>(figures.drips.size());
  const int top = firstDripRow + count + (count < maxDrips ? 1 : 0);
  const int rows = lastTextRow - top + 1;
  const auto lines = linesBelowTheRows(figures, reading, way, rows);
  std::vector<std::string> texts;
  for (const auto& line : lines)
    texts.push_back(line.text);
  // Other lines (a new reading, start, factor or plan) are seen from their first.
  if (texts != bedsideBlockScroll.texts || rows != bedsideBlockScroll.rows)
    bedsideBlockScroll = {texts, rows, 0};
  bedsideBlockScroll.first = std::clamp(bedsideBlockScroll.first, 0, bedsideBlockScroll.last());
  const int first = bedsideBlockScroll.first;
  const int end = std::min(first + rows, static_cast<int>(lines.size()));
  for (int i = first; i < end; ++i) {
    const auto& line = lines[static_cast<std::size_t>(i)];
    if (line.warning)
      alertColours();
    else
      plainColours();
    writeAt(top + i - first, textColumn, line.text);
  }
  plainColours();
  drawScrollMarks(lines, first, rows);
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
    // The reading's drip, whichever way the rows show: after its number, unless a volume of
    // thousands begins right there (it would read as a product); then before the number, where
    // no figure touches it.
    const auto& drip = figures.drips[static_cast<std::size_t>(reading->reading.drip - 1)];
    const bool volumeAtTheMark = pictureText("####.#", drip.volume).front() != ' ';
    alertColours();
    writeAt(firstDripRow + reading->reading.drip - 1,
            volumeAtTheMark ? textColumn - 1 : textColumn + 2, "*");
  }
  drawBelowTheRows(figures, reading, way);
  drawKeyHints();
}

bool scrollBelowTheRows(BlockStep step) {
  const int page = std::max(1, bedsideBlockScroll.rows);
  const int by = step == BlockStep::lineUp     ? -1
                 : step == BlockStep::lineDown ? 1
                 : step == BlockStep::pageUp   ? -page
                                               : page;
  const int first = std::clamp(bedsideBlockScroll.first + by, 0, bedsideBlockScroll.last());
  if (first == bedsideBlockScroll.first) return false;
  bedsideBlockScroll.first = first;
  return true;
}

void showBelowTheRowsFromTheTop() {
  bedsideBlockScroll.first = 0;
}

}  // namespace korvela

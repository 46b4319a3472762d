/*
 * Writes the bedside sheet line by line into a text document of the console, takes it back as one
 * string and hands that to the printer. bedsideSheetText works out the figures first, then
 * writeSheet puts down the header, the reading if there is one, the drips, the warnings and the
 * lines to sign. The writers append to the same document, so the order of their calls is the
 * layout of the paper. Only printBedsideSheet reads the panel's shared settings and reading; the
 * rest works from its arguments.
 */
#include "bedside/sheet.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bedside/figures.h"
#include "bedside/figures_text.h"
#include "bedside/reading.h"
#include "bedside/reading_text.h"
#include "console/console.h"
#include "console/strings.h"

namespace korvela {

namespace {

// The number under which the document is opened, written and taken back; all three have to use the
// same one.
constexpr int sheetFile = 1;
constexpr int marksPerLine = 3;
// As wide as the "=" rules, so the sentences of the reading stay within them. The rate line of a
// drip may use the full sheetWidth.
constexpr int sheetTextWidth = 75;
constexpr int sheetWidth = 80;

// The colons line up at column 32 as long as a label is shorter than that; the longest in the
// header has 30 characters.
void writeField(std::string_view label, std::string_view value, OutputTarget file) {
  writeText(label, file);
  tabTo(32, file);
  writeText(": ", file);
  writeLine(value, file);
}

void writeHeader(const InfusionPlan& plan, const BedsideFigures& figures, OutputTarget file) {
  writeLine(repeatedCharacter(75, '='), file);
  writeLine("ЛИСТ У ПОСТЕЛИ =КОРВЕЛА="_cp, file);
  writeLine(repeatedCharacter(40, '-'), file);
  writeField("Дата"_cp, dateText(figures.startMoment.date), file);
  writeField("Начало инфузии"_cp, clockText(figures.startClock()), file);
  // Paper has no highlight: a factor other than the result screen's is said in words.
  writeField("Система"_cp,
             figures.factor == dropsPerMillilitre
                 ? factorText(figures.factor)
                 : joined({factorText(figures.factor), " - ВНИМАНИЕ: не 20 кап/мл!"_cp}),
             file);
  writeField("Суммаpная длительность инфузии"_cp,
             joined({pictureText("##", plan.totalHours), " час."_cp}), file);
  writeField("Всего капельниц"_cp, pictureText("##", plan.dripCount), file);
  writeField("Общий объем"_cp,
             joined({figureText("######.#", figures.totalVolume), " мл, в среднем "_cp,
                     figureText("######.#", figures.meanMillilitresPerHour), " мл/ч"_cp}),
             file);
  writeField("Конец по плану"_cp, clockText(figures.plannedEnd()), file);
  writeLine(repeatedCharacter(75, '='), file);
}

// Fills rows of marksPerLine marks, with times at columns 14, 36 and 58 and volumes ten further
// on. The mark at index 4 falls in the middle of the second row.
void writeLevelMarks(const std::vector<LevelMark>& marks, OutputTarget file) {
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const auto column = static_cast<int>(i % marksPerLine);
    if (column == 0) {
      // Ends the row before; the last row is ended after the loop, so no marks leave no blank
      // line.
      if (i > 0) newLine(file);
      tabTo(5, file);
      writeText(i == 0 ? "Остаток:"_cp : "", file);
    }
    // Room for "00:00 +1  9999.9 мл": the day marker never runs into the volume.
    tabTo(14 + column * 22, file);
    writeText(clockText(marks[i].time), file);
    tabTo(24 + column * 22, file);
    writeText(pictureText("####.#", marks[i].millilitresLeft), file);
    writeText(" мл"_cp, file);
  }
  if (!marks.empty()) newLine(file);
}

// Writes one drip: its volume, times and exact rate, then the figures at whole drops, then the
// level marks. The span comes ready made because a drip read before its planned start carries a
// star that the drip itself does not know of.
void writeDrip(int number, const BedsideDrip& drip, std::string_view span,
               const std::vector<LevelMark>& marks, OutputTarget file) {
  tabTo(1, file);
  writePicture("##", static_cast<float>(number), file);
  writeText("-я капельница:"_cp, file);
  tabTo(19, file);
  writeText(pictureText("####.#", drip.volume), file);
  writeText(" мл"_cp, file);
  tabTo(30, file);
  writeText(span, file);
  tabTo(50, file);
  writeText(pictureText("####.#", drip.millilitresPerHour), file);
  writeLine(" мл/ч"_cp, file);

  // At their columns as a rule; figures too wide for them (thousands of drops a minute) follow
  // one another with their units, on a second line where needed, rather than break the columns.
  const std::vector<PlacedText> rates = {
      {3, joined({pictureText("####", Rational(drip.wholeDropsPerMinute)), " кап/мин,"_cp})},
      {18, joined({dropsPer15SecondsText(drip), " за 15 с,"_cp})},
      {31, joined({secondsPerDropText(drip), " с/кап; при целых каплях идет"_cp})},
      {65, joined({figureOrDashes("####.#", drip.wholeRateMinutes), " мин"_cp})},
  };
  // Nothing comes back when a figure does not fit its column; the same four texts are then laid
  // out one after another.
  if (const auto columns = atTheirColumns(rates, sheetWidth))
    writeLine(*columns, file);
  else
    for (const auto& line : oneAfterAnother(rates, 5, sheetWidth))
      writeLine(line, file);
  // A drip that does not run never reaches a level, so a sentence stands in place of its marks.
  if (isWarned(drip, BedsideWarning::stopped))
    writeLine("    При 0 кап/мин капельница не пойдет: отметок уровня нет."_cp, file);
  else
    writeLevelMarks(marks, file);
}

// Warnings under their heading, each indented; nothing at all for none.
void writeWarnings(const std::vector<std::string>& warnings, OutputTarget file) {
  if (warnings.empty()) return;
  writeLine("ВНИМАНИЕ!"_cp, file);
  for (const auto& line : warnings)
    writeLine(joined({"  "_cp, line}), file);
}

// The reading and both ways, before the rows that show the chosen one.
void writeReading(const ReadingFigures& reading, ReadingWay way, OutputTarget file) {
  // The heading, sentences and warnings cover both ways; the closing sentence names the one way
  // that the rows below follow. `way` must already be an offered one where there is such a way, as
  // shownWay gives it.
  writeLine("ЗАМЕР У ПОСТЕЛИ"_cp, file);
  for (const auto& line : readingLines(reading, way, sheetTextWidth))
    writeLine(line, file);
  writeWarnings(readingWarningLines(reading), file);
  const std::string drip = std::to_string(reading.reading.drip);
  writeLine(way == ReadingWay::finishOnTime
                ? joined({"Ниже - способ А: № "_cp, drip, " с замера в срок."_cp})
                : joined({"Ниже - способ Б: № "_cp, drip, " с замера с той же скоростью."_cp}),
            file);
  writeLine(repeatedCharacter(75, '='), file);
}

void writeSheet(const InfusionPlan& plan, const BedsideFigures& figures,
                const std::optional<ReadingFigures>& reading, ReadingWay way, OutputTarget file) {
  writeHeader(plan, figures, file);
  if (reading) writeReading(*reading, way, file);
  writeLine(joined({"КАПЕЛЬНИЦЫ ПО ЧАСАМ "_cp, factorText(figures.factor)}), file);
  writeLine(repeatedCharacter(75, '-'), file);
  for (std::size_t i = 0; i < figures.drips.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    if (reading) {
      // The figures, the times and the marks of a row all have to come from the same `way`, or the
      // row would contradict itself. Earlier drips pass through here too, and it is left to these
      // functions what changes for which number.
      const BedsideDrip drip = dripAsTheWayHasIt(figures.drips[i], number, *reading, way);
      writeDrip(number, drip, rowSpanText(drip, number, *reading),
                levelMarksOfTheWay(figures, number, *reading, way), file);
    } else {
      writeDrip(number, figures.drips[i], spanText(figures.drips[i]),
                levelMarks(figures, figures.drips[i]), file);
    }
  }
  writeLine(repeatedCharacter(75, '-'), file);
  // From here on the figures are those of the plan, whichever way the rows show. The warnings of
  // the two ways stand in the block of the reading above.
  writeLine(wholeDropCheckText(figures), file);
  const auto warnings = warningLines(figures);
  if (warnings.empty()) writeLine("Предупреждений нет."_cp, file);
  writeWarnings(warnings, file);
  writeLine(repeatedCharacter(75, '='), file);
  newLine(file);
  writeLine("Рассчитал(а): _____________________________  Подпись: __________  Время: _____"_cp,
            file);
  newLine(file);
  writeLine("Проверил(а):  _____________________________  Подпись: __________  Время: _____"_cp,
            file);
  if (reading) {
    newLine(file);
    writeLine("Замер снял(а): ____________________________  Подпись: __________  Время: _____"_cp,
              file);
  }
  writeLine(repeatedCharacter(75, '='), file);
}

}  // namespace

// Needs settings.start to be set, since figuresOf takes its value. The reading is measured against
// the same figures that the sheet prints, so the two cannot differ.
std::string bedsideSheetText(const InfusionPlan& plan, const DripSchedule& schedule,
                             const BedsideSettings& settings, const BedsideReadingState& reading) {
  const auto figures = figuresOf(plan, schedule, settings);
  std::optional<ReadingFigures> figuresOfTheReading;
  if (reading.reading) figuresOfTheReading = readingFigures(figures, *reading.reading);
  // Opened only after the figures are worked out, so a failure there leaves no document begun.
  openTextDocument(sheetFile);
  // The chosen way may not be offered for this reading; shownWay then turns to the other one if it
  // can. Without a reading the way has no effect on the sheet.
  const ReadingWay way =
      figuresOfTheReading ? shownWay(*figuresOfTheReading, reading.way) : reading.way;
  writeSheet(plan, figures, figuresOfTheReading, way, OutputTarget{sheetFile});
  return takeTextDocument(sheetFile);
}

std::optional<PrintFailure> printBedsideSheet(const InfusionPlan& plan,
                                              const DripSchedule& schedule) {
  // The whole text is built before the printing call begins.
  return printDocumentOrFailure(
      bedsideSheetName, bedsideSheetText(plan, schedule, bedsideSettings, bedsideReadingState));
}

}  // namespace korvela

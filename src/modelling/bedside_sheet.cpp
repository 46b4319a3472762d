/*
 * Builds the bedside sheet as text and hands it to the printer. The figures are worked out first;
 * then a text document is opened under one file number, the writers append to it from top to
 * bottom, and taking the document yields the finished string. Every writer gets the same output
 * target and places its text by column, so the order of calls is the order on paper. A reading
 * taken at the panel is not passed in: the rows follow the plan, the schedule and the settings.
 */
#include "modelling/bedside_sheet.h"

#include <string_view>

#include "console/console.h"
#include "console/printing.h"
#include "console/strings.h"
#include "modelling/bedside.h"
#include "modelling/bedside_text.h"

namespace korvela {

namespace {

constexpr int sheetFile = 1;
constexpr int marksPerLine = 3;

void writeLine(std::string_view text, OutputTarget file) {
  writeText(text, file);
  newLine(file);
}

void writeField(std::string_view label, std::string_view value, OutputTarget file) {
  writeText(label, file);
  // Lines the colons up in column 32; the longest label, the total duration's, has 30 characters
  // and still ends before it.
  tabTo(32, file);
  writeText(": ", file);
  writeLine(value, file);
}

void writeHeader(const InfusionPlan& plan, const BedsideFigures& figures,
                 const BedsideSettings& settings, OutputTarget file) {
  writeLine(repeatedCharacter(75, '='), file);
  writeLine("ЛИСТ У ПОСТЕЛИ =КОРВЕЛА="_cp, file);
  writeLine(repeatedCharacter(40, '-'), file);
  writeField("Дата"_cp, dateText(settings.startDate), file);
  writeField("Начало инфузии"_cp, clockText(clockTimeAt(figures.startMinute)), file);
  // Paper has no highlight: a factor other than the result screen's is said in words.
  writeField("Система"_cp,
             figures.factor == defaultDropFactor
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

// Lays the marks out three to a line, each a clock time and the millilitres left.
void writeLevelMarks(const BedsideDrip& drip, OutputTarget file) {
  const auto marks = levelMarks(drip);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const auto column = static_cast<int>(i % marksPerLine);
    if (column == 0) {
      // A full line is closed only when another mark follows, so the last one is left to the end
      // of the function.
      if (i > 0) newLine(file);
      tabTo(5, file);
      writeText(i == 0 ? "Остаток:"_cp : "", file);
    }
    // Times stand at 14, 36 and 58, volumes 8 columns further on: the fifth mark (i = 4) falls in
    // column 1 of the second line, at 36 and 44.
    tabTo(14 + column * 22, file);
    writeText(clockText(marks[i].time), file);
    tabTo(22 + column * 22, file);
    writePicture("####.#", marks[i].millilitresLeft, file);
    writeText(" мл"_cp, file);
  }
  // Without marks nothing was begun, and a line end here would leave a blank line.
  if (!marks.empty()) newLine(file);
}

void writeDrip(int number, const BedsideDrip& drip, OutputTarget file) {
  tabTo(1, file);
  writePicture("##", static_cast<float>(number), file);
  writeText("-я капельница:"_cp, file);
  tabTo(19, file);
  writePicture("####.#", drip.volume, file);
  writeText(" мл"_cp, file);
  tabTo(30, file);
  writeText(spanText(drip), file);
  tabTo(50, file);
  writePicture("####.#", drip.millilitresPerHour, file);
  writeLine(" мл/ч"_cp, file);

  tabTo(3, file);
  writePicture("####", static_cast<double>(drip.wholeDropsPerMinute), file);
  writeText(" кап/мин,"_cp, file);
  tabTo(18, file);
  writePicture("###", static_cast<double>(drip.dropsPer15Seconds), file);
  writeText(" за 15 с,"_cp, file);
  tabTo(31, file);
  // A drip that does not run at its whole rate has no such figure, and dashes of the picture's
  // width keep the columns in place.
  writeText(figureOrDashes("##.#", drip.secondsPerDrop), file);
  writeText(" с/кап; при целых каплях идет"_cp, file);
  tabTo(65, file);
  writeText(figureOrDashes("####.#", drip.wholeRateMinutes), file);
  writeLine(" мин"_cp, file);
  writeLevelMarks(drip, file);
}

void writeSheet(const InfusionPlan& plan, const BedsideFigures& figures,
                const BedsideSettings& settings, OutputTarget file) {
  writeHeader(plan, figures, settings, file);
  writeLine(joined({"КАПЕЛЬНИЦЫ ПО ЧАСАМ "_cp, factorText(figures.factor)}), file);
  writeLine(repeatedCharacter(75, '-'), file);
  for (std::size_t i = 0; i < figures.drips.size(); ++i)
    writeDrip(static_cast<int>(i) + 1, figures.drips[i], file);
  writeLine(repeatedCharacter(75, '-'), file);
  writeLine(wholeDropCheckText(figures), file);
  const auto warnings = warningLines(figures);
  if (warnings.empty())
    writeLine("Предупреждений нет."_cp, file);
  else
    writeLine("ВНИМАНИЕ!"_cp, file);
  // Runs zero times after the line that says there are no warnings.
  for (const auto& line : warnings)
    writeLine(joined({"  "_cp, line}), file);
  writeLine(repeatedCharacter(75, '='), file);
  newLine(file);
  writeLine("Рассчитал(а): _____________________________  Подпись: __________  Время: _____"_cp,
            file);
  newLine(file);
  writeLine("Проверил(а):  _____________________________  Подпись: __________  Время: _____"_cp,
            file);
  writeLine(repeatedCharacter(75, '='), file);
}

}  // namespace

std::string bedsideSheetText(const InfusionPlan& plan, const DripSchedule& schedule,
                             const BedsideSettings& settings) {
  const auto figures = bedsideFigures(plan, schedule, settings.startMinute, settings.factor);
  openTextDocument(sheetFile);
  writeSheet(plan, figures, settings, OutputTarget{sheetFile});
  return takeTextDocument(sheetFile);
}

// Reads the panel's shared settings without looking at `startSet`, so the start must be set before
// the call; the panel does this when it opens, ahead of its F9.
void printBedsideSheet(const InfusionPlan& plan, const DripSchedule& schedule) {
  printDocument(bedsideSheetName, bedsideSheetText(plan, schedule, bedsideSettings));
}

}  // namespace korvela

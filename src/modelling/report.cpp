#include "modelling/report.h"

#include <string_view>

#include "console/console.h"
#include "console/printing.h"
#include "console/strings.h"

namespace korvela {

namespace {

constexpr int reportFile = 1;
constexpr std::string_view reportName = "kor_prn_.tmp";

// Each item after a tab to its column; a rate wider than its picture pushes the unit onto a
// line of its own.
void writeDripLine(const InfusionPlan& plan, const DripSchedule& schedule, int drip,
                   OutputTarget file) {
  const auto i = static_cast<std::size_t>(drip);
  tabTo(1, file);
  writePicture("##", static_cast<float>(drip), file);
  tabTo(3, file);
  writeText("-я капельница:"_cp, file);
  tabTo(20, file);
  writePicture("####.#", plan.volume[i], file);
  tabTo(27, file);
  writeText("мл."_cp, file);
  tabTo(38, file);
  writePicture("##", schedule.wholeHours[i], file);
  tabTo(41, file);
  writeText("час."_cp, file);
  tabTo(46, file);
  writePicture("##", schedule.restMinutes[i], file);
  tabTo(49, file);
  writeText("мин."_cp, file);
  tabTo(61, file);
  writePicture("###.#", schedule.dropsPerMinute[i], file);
  tabTo(67, file);
  writeLine("кап/мин."_cp, file);
}

void writeReport(const InfusionPlan& plan, const DripSchedule& schedule, OutputTarget file) {
  const std::string doubleRule = repeatedCharacter(75, '=');
  writeLine(doubleRule, file);
  writeLine("ОТЧЕТ ПОЛЬЗОВАТЕЛЬСКОЙ УТИЛИТЫ =КОРВЕЛА="_cp, file);
  writeLine(repeatedCharacter(40, '-'), file);
  writeText("Суммаpная длительность инфузии : "_cp, file);
  writePicture("##", plan.totalHours, file);
  writeLine(" час."_cp, file);
  writeText("Всего капельниц                : "_cp, file);
  writePicture("##", plan.dripCount, file);
  newLine(file);
  writeLine(doubleRule, file);
  writeLine("РЕЗУЛЬТАТЫ МОДЕЛИРОВАНИЯ ИНФУЗИЙ"_cp, file);
  writeLine(repeatedCharacter(75, '-'), file);
  const int dripCount = toInteger(plan.dripCount);
  for (int drip = 1; drip <= dripCount; ++drip)
    writeDripLine(plan, schedule, drip, file);
  writeLine(doubleRule, file);
}

}  // namespace

void printReport(const InfusionPlan& plan, const DripSchedule& schedule) {
  // Assembled in memory: the file on disk and the printer's copy are the same bytes, whatever
  // another program in this folder does to the file meanwhile.
  openTextDocument(reportFile);
  writeReport(plan, schedule, OutputTarget{reportFile});
  printDocument(reportName, takeTextDocument(reportFile));
}

}  // namespace korvela

// What the soak knows of page 0: which screen is up, and what any screen of the program may
// hold, cell by cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bedside/panel_view.h"
#include "bedside/start.h"
#include "bedside/state.h"
#include "console/console.h"
#include "console/graphics.h"
#include "console/widgets.h"
#include "modelling/dialogue.h"
#include "support/scripted_console.h"

namespace korvela::testing {

enum class Screen {
  title,
  hours,
  dripCount,
  volume,
  wrongInput,
  trapMessage,  // the error trap explains a failure
  result,
  bedside,         // the bedside panel behind F5 on the result screen
  bedsideStart,    // its start-time question
  bedsideReading,  // the three questions of a reading
  help,
  calculator,
  blanker,
  farewell,
  unknown,
};

inline const char* screenName(Screen s) {
  constexpr const char* names[] = {"title",        "hours",          "dripCount", "volume",
                                   "wrongInput",   "trapMessage",    "result",    "bedside",
                                   "bedsideStart", "bedsideReading", "help",      "calculator",
                                   "blanker",      "farewell",       "unknown"};
  return names[static_cast<int>(s)];
}

// A row of page 0 as character and attribute bytes.
using RowCells = std::vector<std::uint8_t>;

inline RowCells rowCells(int row) {
  const auto& page = screenPage(0);
  const auto from = page.begin() + (row - 1) * screenColumns * 2;
  return {from, from + screenColumns * 2};
}

// What row 25 and rows 1-3 may hold, drawn once by the program's own widgets on a scratch page.
struct ScreenReference {
  RowCells statusLines[3];  // result, input, help
  RowCells titleFrame[3];   // rows 1-3 of the dialogue's background
  RowCells bedsideHints;    // row 25 of the bedside panel

  static ScreenReference drawn() {
    ScreenReference r;
    colourScheme = ColourScheme{7, 5, 1, 3};
    const StatusLineKind kinds[] = {StatusLineKind::result, StatusLineKind::input,
                                    StatusLineKind::help};
    for (int k = 0; k < 3; ++k) {
      drawStatusLine(kinds[k]);
      r.statusLines[k] = rowCells(25);
    }
    prepareBackground();
    for (int row = 1; row <= 3; ++row)
      r.titleFrame[row - 1] = rowCells(row);
    InfusionPlan plan;
    plan.totalHours = 1;
    plan.dripCount = 2;
    plan.volume[1] = plan.volume[2] = 100;
    DripSchedule schedule;
    splitEvenly(plan, schedule);
    // Any start will do for the hints; the program finds the settings fresh, as at its start.
    bedsideSettings.start = startAt(0);
    drawBedsidePanel(plan, schedule);
    bedsideSettings = {};
    r.bedsideHints = rowCells(25);
    resetConsole();
    return r;
  }
};

inline bool textAt(int row, int column, std::string_view text) {
  return rowText(row, column, column + static_cast<int>(text.size()) - 1) == text;
}

inline bool calculatorUp() {
  return textAt(20, 50, "        КАЛЬКУЛЯТОР       "_cp);
}

// Inside the calculator's window, its shadows and the run-on of a wide display value.
inline bool underCalculator(int row, int column) {
  return row >= 20 && row <= 24 && column >= 50;
}

// Only stars of colours 9-15 on black, and blanks, outside the calculator if it is up.
inline bool onlyStars() {
  const bool calculator = calculatorUp();
  for (int r = 1; r <= screenRows; ++r) {
    for (int c = 1; c <= screenColumns; ++c) {
      if (calculator && underCalculator(r, c)) continue;
      const int code = cellCode(r, c), attribute = testing::attributeAt(r, c);
      const bool star = code == '*' && attribute >= 9 && attribute <= 15;
      const bool blank = code == ' ' && (attribute == 0x00 || attribute == 0x01);
      if (!star && !blank) return false;
    }
  }
  return true;
}

// The bedside panel is under whatever is up: its frame's title stays on row 1.
inline bool bedsideUnder() {
  return textAt(1, 26, " У ПОСТЕЛИ: ЧАСЫ, мл/ч, КАПЛИ "_cp);
}

inline bool titleBarOnRow25() {
  return textAt(25, 5, "Когда прочтете, нажмите любую клавишу !"_cp) &&
         testing::attributeAt(25, 1) == 0x13;
}

inline Screen classify(const ScreenReference& ref) {
  if (testing::inGraphicsMode()) return Screen::farewell;
  const auto row25 = rowCells(25);
  if (textAt(14, 19, " ║ Когда прочтете, нажмите любую клавишу! ║ "_cp))
    return textAt(12, 34, "Неправильно!"_cp) ? Screen::wrongInput : Screen::trapMessage;
  if (calculatorUp()) return Screen::calculator;
  if (titleBarOnRow25()) return Screen::title;
  if (row25 == ref.statusLines[0]) return Screen::result;
  if (row25 == ref.bedsideHints) return Screen::bedside;
  if (row25 == ref.statusLines[2]) return Screen::help;
  if (row25 == ref.statusLines[1]) {
    if (textAt(6, 12, "Введите суммаpную"_cp)) return Screen::hours;
    if (textAt(6, 12, "Сколько всего"_cp)) return Screen::dripCount;
    if (textAt(6, 12, "Введите объем"_cp)) return Screen::volume;
    if (textAt(9, 22, "Время начала"_cp)) return Screen::bedsideStart;
    if (textAt(9, 22, "Время замера"_cp) || textAt(9, 22, "Какая капельница"_cp) ||
        textAt(9, 22, "Сколько мл"_cp))
      return Screen::bedsideReading;
    return Screen::unknown;
  }
  if (onlyStars()) return Screen::blanker;
  return Screen::unknown;
}

// What holds on every text screen: the character codes the program draws (the arrows 24-27
// only among the key hints of row 25), no blinking attribute, row 25 a status line, the title
// bar or the blanker's sky, and the dialogue's title frame on rows 1-3 whenever a status line
// is up. Empty when all hold, else what broke.
inline std::string pageFaults(const ScreenReference& ref) {
  if (testing::inGraphicsMode()) return {};
  std::string faults;
  for (int r = 1; r <= screenRows; ++r) {
    for (int c = 1; c <= screenColumns; ++c) {
      const int code = cellCode(r, c);
      const bool arrow = code >= 24 && code <= 27;
      if ((code < 32 && !(arrow && r == 25)) || code == 127)
        faults += "code " + std::to_string(code) + " at " + std::to_string(r) + "," +
                  std::to_string(c) + "; ";
      if (testing::attributeAt(r, c) & 0x80)
        faults += "blink at " + std::to_string(r) + "," + std::to_string(c) + "; ";
    }
  }
  const auto row25 = rowCells(25);
  bool statusLine = false;
  for (const auto& line : ref.statusLines)
    statusLine = statusLine || row25 == line;
  if (!statusLine && row25 != ref.bedsideHints && !titleBarOnRow25() && !onlyStars())
    faults += "row 25 unknown; ";
  if (statusLine && !bedsideUnder()) {
    for (int r = 1; r <= 3; ++r)
      if (rowCells(r) != ref.titleFrame[r - 1])
        faults += "title frame row " + std::to_string(r) + " changed; ";
  }
  return faults;
}

}  // namespace korvela::testing

// A scripted console for the bedside panel's flows: fresh settings, the clock at 08:00, and the
// UTF-8 text of a page's cells.
#pragma once

#include <chrono>
#include <string>

#include "bedside/state.h"
#include "platform/cp866.h"
#include "support/scripted_console.h"

namespace korvela::testing {

class BedsideConsole : public ScriptedConsole {
 protected:
  void SetUp() override {
    ScriptedConsole::SetUp();
    bedsideSettings = {};
    term.setTimeOfDay(std::chrono::hours(8));
  }
  // A fresh console, terminal and settings for the next case of a loop, the clock at `time`.
  void restart(std::chrono::nanoseconds time = std::chrono::hours(8)) {
    resetConsole();
    term = ScriptedTerminal{};
    bedsideSettings = {};
    term.setTimeOfDay(time);
  }
  // Row `row`, columns `from`..`to` of a page, in UTF-8.
  static std::string text(const ScreenPage& page, int row, int from, int to) {
    std::string s;
    for (int c = from; c <= to; ++c)
      s += static_cast<char>(page[static_cast<std::size_t>((row - 1) * 160 + (c - 1) * 2)]);
    return cp866ToUtf8(s);
  }
  // Every row of a page in UTF-8 between bars, for a failure's message and for phrases anywhere.
  static std::string screenText(const ScreenPage& page) {
    std::string s;
    for (int r = 1; r <= 25; ++r)
      s += "|" + text(page, r, 1, 80) + "|\n";
    return s;
  }
};

}  // namespace korvela::testing

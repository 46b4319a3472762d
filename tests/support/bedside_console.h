// A scripted console for the bedside panel's flows: fresh settings and the clock at 08:00.
#pragma once

#include <chrono>

#include "bedside/state.h"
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
};

}  // namespace korvela::testing

// A console attached to a scripted terminal, fresh for every test, and readers of its pages.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/console_state.h"
#include "console/graphics.h"
#include "platform/scripted_terminal.h"
#include "shell/startup.h"
#include "support/page_text.h"
#include "support/temp_dir.h"

namespace korvela::testing {

class ScriptedConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    resetConsole();
    lastKey.clear();
    attachTerminal(term);
  }
  void TearDown() override { detachTerminal(); }

  // Runs a flow of the program until it ends or waits with the script used up; true when the
  // flow returned by itself.
  template <typename Flow>
  bool runUntilScriptEnds(Flow flow) {
    try {
      flow();
      return true;
    } catch (const ScriptExhausted&) {
    } catch (const ProgramEnd&) {
      ended = true;
    }
    return false;
  }
  // The whole program from its start, until it ends or waits with the script used up.
  void run() {
    runUntilScriptEnds([] { startUp(); });
  }
  // The title's key, then each answer of the plan's questions and Enter.
  void answerThePlan(const std::vector<std::string>& answers) {
    term.character(' ');
    for (const auto& answer : answers)
      term.type(answer).character(keyEnter);
  }
  // The worked plan: 24 hours, four drips of 500 mL.
  void typicalRoad() { answerThePlan({"24", "4", "500", "500", "500", "500"}); }

  TempDir dir;  // files the flow makes (help, report, crash log) land here
  ScriptedTerminal term;
  bool ended = false;
};

// The character codes of row `row`, columns `from`..`to` of the console's page `page`, as CP866
// bytes.
inline std::string rowText(int row, int from = 1, int to = screenColumns, int page = 0) {
  return rowText(screenPage(page), row, from, to);
}

inline std::string blanks(std::size_t n) {
  return std::string(n, ' ');
}
inline CursorPosition at(int row, int column) {
  return {row, column};
}

inline int attributeAt(int row, int column, int page = 0) {
  return attributeAt(screenPage(page), row, column);
}

// The graphics mode as the console holds it: whether it is on, and the pixel at x, y (0 off the
// surface or out of graphics mode).
inline bool inGraphicsMode() {
  return detail::state().graphics != nullptr;
}
inline int pixelAt(int x, int y) {
  const auto& g = detail::state().graphics;
  if (!g || x < 0 || y < 0 || x >= graphicsWidth || y >= graphicsHeight) return 0;
  return (*g)[static_cast<std::size_t>(y * graphicsWidth + x)];
}

}  // namespace korvela::testing

namespace korvela {
inline std::ostream& operator<<(std::ostream& out, CursorPosition p) {
  return out << "(" << p.row << "," << p.column << ")";
}
}  // namespace korvela

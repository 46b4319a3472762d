// A console on a scripted terminal, fresh for every test, and readers of page 0.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/screen.h"
#include "console/scripted_terminal.h"

namespace korvela {

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    attachTerminal(term);
    resetConsole();
  }
  void TearDown() override { detachTerminal(); }

  // The character codes of row r, columns `from` to `to`.
  static std::string rowText(int row, int from = 1, int to = screenColumns) {
    std::string text;
    for (int c = from; c <= to; ++c)
      text += static_cast<char>(cellCode(row, c));
    return text;
  }
  static std::string blanks(std::size_t n) { return std::string(n, ' '); }
  static CursorPosition at(int row, int column) { return {row, column}; }

  ScriptedTerminal term;
};

inline bool operator==(CursorPosition a, CursorPosition b) {
  return a.row == b.row && a.column == b.column;
}
inline std::ostream& operator<<(std::ostream& out, CursorPosition p) {
  return out << "(" << p.row << "," << p.column << ")";
}

}  // namespace korvela

// Reading a text page as the tests do: where a cell lies, its character code and attribute, a
// row's codes (CP866) or its text (UTF-8), the whole page as text, and the first cell where two
// pages differ. Rows and columns count from 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/cp866.h"
#include "platform/terminal.h"

namespace korvela::testing {

// The offset of cell `row`, `column` in a page: its character code, then its attribute byte.
constexpr std::size_t cellOffset(int row, int column) {
  return static_cast<std::size_t>(((row - 1) * screenColumns + (column - 1)) * 2);
}

inline int codeAt(const ScreenPage& page, int row, int column) {
  return page[cellOffset(row, column)];
}
inline int attributeAt(const ScreenPage& page, int row, int column) {
  return page[cellOffset(row, column) + 1];
}

// The character codes of row `row`, columns `from`..`to`, as CP866 bytes.
inline std::string rowText(const ScreenPage& page, int row, int from = 1, int to = screenColumns) {
  std::string s;
  for (int c = from; c <= to; ++c)
    s += static_cast<char>(page[cellOffset(row, c)]);
  return s;
}

// The same in UTF-8.
inline std::string text(const ScreenPage& page, int row, int from = 1, int to = screenColumns) {
  return cp866ToUtf8(rowText(page, row, from, to));
}

// Every row of a page in UTF-8 between bars, for a failure's message and for phrases anywhere.
inline std::string screenText(const ScreenPage& page) {
  std::string s;
  for (int r = 1; r <= screenRows; ++r)
    s += "|" + text(page, r) + "|\n";
  return s;
}

// "" when the pages agree, else the first cell that differs: where, and its code and attribute
// on each.
inline std::string firstDifference(const ScreenPage& shown, const ScreenPage& expected) {
  for (int r = 1; r <= screenRows; ++r)
    for (int c = 1; c <= screenColumns; ++c) {
      if (codeAt(shown, r, c) == codeAt(expected, r, c) &&
          attributeAt(shown, r, c) == attributeAt(expected, r, c))
        continue;
      return "row " + std::to_string(r) + " column " + std::to_string(c) + ": shown " +
             std::to_string(codeAt(shown, r, c)) + "/" + std::to_string(attributeAt(shown, r, c)) +
             ", expected " + std::to_string(codeAt(expected, r, c)) + "/" +
             std::to_string(attributeAt(expected, r, c));
    }
  return "";
}

}  // namespace korvela::testing

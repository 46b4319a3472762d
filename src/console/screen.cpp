/*
 * Keeps the text screen as pages of character and attribute byte pairs in the shared console
 * state. Drawing, clearing and scrolling change page 0 in memory only; nothing reaches the
 * terminal until presentScreen hands over that page with the cursor. The public functions check
 * their ranges and raise a failure, while the helpers in `detail` trust their callers to pass
 * valid positions.
 */
#include "console/screen.h"

#include <algorithm>
#include <cstring>

#include "console/console_state.h"
#include "console/failure.h"

namespace korvela {

namespace detail {

namespace {
// Attribute byte of the current colour pair.
std::uint8_t currentAttribute() {
  const auto& s = state();
  // Foregrounds 16-31 are colours 0-15 with bit 7 set, and backgrounds 8-15 fold onto 0-7.
  // Foreground 15 on background 10 gives 2Fh; foreground 30 on background 1 gives 9Eh.
  return static_cast<std::uint8_t>((s.foreground & 15) | ((s.background & 7) << 4) |
                                   (s.foreground >= 16 ? 0x80 : 0));
}

std::size_t offsetOf(int row, int column) {
  // Rows and columns count from 1, two bytes to a cell: row 2, column 3 is at 160 + 4 = 164 with
  // 80 columns.
  return static_cast<std::size_t>((row - 1) * screenColumns * 2 + (column - 1) * 2);
}

void blankRow(ScreenPage& page, int row, std::uint8_t attribute) {
  for (int c = 1; c <= screenColumns; ++c) {
    page[offsetOf(row, c)] = ' ';
    page[offsetOf(row, c) + 1] = attribute;
  }
}

constexpr bool isControlCode(std::uint8_t code) {
  return code == 7 || (code >= 9 && code <= 13) || (code >= 28 && code <= 31);
}
}  // namespace

void screenNewLine() {
  auto& s = state();
  if (s.row <= 23) {
    ++s.row;
  } else {
    // Rows 1-24 scroll; row 25 lies outside the scrolling region.
    auto& page = s.pages[0];
    // Rows 2-24 move up by one; source and target overlap, hence memmove. A new line on row 25
    // also comes here: the cursor goes to row 24 and row 25 keeps its text.
    std::memmove(page.data(), page.data() + screenColumns * 2, 23 * screenColumns * 2);
    blankRow(page, 24, currentAttribute());
    s.row = 24;
    ++s.scrolls;
  }
  s.column = 1;
}

void drawCharacter(std::uint8_t code) {
  if (isControlCode(code)) return;
  auto& s = state();
  // The wrap waits for the next character. One drawn in the last column leaves the cursor just
  // past it, so a row can be filled to its end without scrolling the screen.
  if (s.column > screenColumns) screenNewLine();
  const auto at = offsetOf(s.row, s.column);
  s.pages[0][at] = code;
  s.pages[0][at + 1] = currentAttribute();
  ++s.column;
}

void placeCursor(int row, int column) {
  state().row = row;
  state().column = column;
}

}  // namespace detail

using detail::state;

namespace {
void checkCell(int row, int column) {
  if (row < 1 || row > screenRows || column < 1 || column > screenColumns)
    raiseFailure(error::argumentOutOfRange);
}
void checkPage(int page) {
  if (page < 0 || page > 4) raiseFailure(error::argumentOutOfRange);
}
}  // namespace

void presentScreen() {
  auto& s = state();
  CursorView cursor;
  cursor.row = s.row;
  // The row-full state has no cell of its own, so the cursor is shown on the last column.
  cursor.column = std::min(s.column, screenColumns);
  // While a field is edited the cursor shows even if it was switched off, in the editing shape.
  cursor.visible = s.editing || s.cursorVisible;
  cursor.shape = s.editing ? s.editShape : CursorShape::underline;
  detail::terminal().present(Frame{s.pages[0], cursor, s.graphics.get()});
}

void setTextMode() {
  auto& s = state();
  s.graphics.reset();
  // Plain grey on black whatever colour pair is set; the pair itself stays for later drawing.
  for (int r = 1; r <= screenRows; ++r)
    detail::blankRow(s.pages[0], r, 0x07);
  s.row = 1;
  s.column = 1;
}

void setColour(int foreground, int background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15)
    raiseFailure(error::argumentOutOfRange);
  state().foreground = foreground;
  state().background = background;
}

bool screenShowsColours() {
  return detail::terminal().showsColours();
}

void moveCursor(int row, int column) {
  checkCell(row, column);
  detail::placeCursor(row, column);
}

void setCursorVisible(bool visible) {
  state().cursorVisible = visible;
}

void clearScreen() {
  auto& s = state();
  for (int r = 1; r <= screenRows; ++r)
    detail::blankRow(s.pages[0], r, detail::currentAttribute());
  detail::placeCursor(1, 1);
}

void copyPage(int source, int target) {
  checkPage(source);
  checkPage(target);
  if (source != target) state().pages[target] = state().pages[source];
}

void putCellCode(int row, int column, int code) {
  checkCell(row, column);
  if (code < 0 || code > 255) raiseFailure(error::argumentOutOfRange);
  // Only the character changes, the cell keeps its attribute and the cursor stays. Control codes
  // are stored here, though drawCharacter skips them.
  state().pages[0][detail::offsetOf(row, column)] = static_cast<std::uint8_t>(code);
}

int cellCode(int row, int column) {
  checkCell(row, column);
  return state().pages[0][detail::offsetOf(row, column)];
}

const ScreenPage& screenPage(int page) {
  checkPage(page);
  return state().pages[static_cast<std::size_t>(page)];
}

CursorPosition cursorPosition() {
  return {state().row, state().column};
}

}  // namespace korvela

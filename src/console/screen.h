// The text screen: five pages, the colour pair, the cursor and direct cell access.
#pragma once

#include <cstdint>

#include "platform/terminal.h"

namespace korvela {

// Hands page 0 and the cursor to the terminal.
void presentScreen();

void setTextMode();
void setColour(int foreground, int background);
// Whether the terminal shows colours; without them it shows reverse and bold only.
bool screenShowsColours();
void moveCursor(int row, int column);
void setCursorVisible(bool visible);
void clearScreen();
void copyPage(int source, int target);
void putCellCode(int row, int column, int code);
int cellCode(int row, int column);
// A whole page, read-only (the crash snapshot reads page 0 byte by byte).
const ScreenPage& screenPage(int page);

struct CursorPosition {
  int row;
  int column;  // 81 in the row-full state
  friend bool operator==(CursorPosition, CursorPosition) = default;
};
CursorPosition cursorPosition();

// What the rest of the layer draws with.
namespace detail {
// Draws one character at the cursor with the placement rules; the control codes draw nothing.
void drawCharacter(std::uint8_t code);
// The screen's new line: next row, or rows 1-24 scroll up from row 24 or 25.
void screenNewLine();
// Cursor anywhere the placement rules can put it, the row-full column 81 included.
void placeCursor(int row, int column);
}  // namespace detail

}  // namespace korvela

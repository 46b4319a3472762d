// The text screen: five pages, the colour pair, the cursor and direct cell access.
#pragma once

#include <cstdint>

#include "platform/terminal.h"

namespace korvela {

struct ColourScheme {
  int windowBackground = 7;
  int windowFrame = 5;
  int statusBackground = 1;
  int statusForeground = 3;
};
extern ColourScheme colourScheme;

// The terminal the console draws on and reads from; the program attaches one before anything,
// and from then on a file-size limit's signal is ignored.
void attachTerminal(Terminal& terminal);
void detachTerminal();
// Back to the state of a program start (tests run many programs in one process).
void resetConsole();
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

}  // namespace korvela

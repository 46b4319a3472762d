// The state the console layer owns. Internal to the layer: screens use the operations.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "console/graphics.h"
#include "platform/terminal.h"

namespace korvela::detail {

struct ConsoleState {
  std::array<ScreenPage, 5> pages{};
  int foreground = 7;
  int background = 0;
  int row = 1;
  int column = 1;  // 81: the row is full, the next character starts a new line
  bool cursorVisible = true;
  // Set while the line editor waits for a key: the cursor shows in its editing shape.
  bool editing = false;
  CursorShape editShape = CursorShape::underline;
  unsigned long scrolls = 0;  // rows 1-24 scrolled since start; the line editor follows its text
  std::array<std::string, 10> bindings;
  std::deque<char> pending;
  bool typedMarker = false;  // the key last taken: a marker character from the keyboard
  Nanoseconds toneEnd{0};
  bool toneSounding = false;
  std::uint32_t random = 327680;              // 24 bits
  std::unique_ptr<GraphicsSurface> graphics;  // set while in graphics mode
  Terminal* terminal = nullptr;
};

ConsoleState& state();
Terminal& terminal();

// Attribute byte of the current colour pair.
std::uint8_t currentAttribute();
// Draws one character at the cursor with the placement rules; the control codes draw nothing.
void drawCharacter(std::uint8_t code);
// The screen's new line: next row, or rows 1-24 scroll up from row 24 or 25.
void screenNewLine();
// Cursor anywhere the placement rules can put it, the row-full column 81 included.
void placeCursor(int row, int column);

}  // namespace korvela::detail

// What the console layer keeps between calls, and the terminal it draws on and reads from: the
// program attaches one before anything and detaches it at its end; a reset brings everything back
// to a program's start (tests run many programs in one process).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/terminal.h"

namespace korvela {

struct ColourScheme {
  int windowBackground = 7;
  int windowFrame = 5;
  int statusBackground = 1;
  int statusForeground = 3;
};
extern ColourScheme colourScheme;

// The key last read by waitKey: one character, or code 0 and the scan code of an extended key.
extern std::string lastKey;

// From the attach on, a file-size limit's signal is ignored.
void attachTerminal(Terminal& terminal);
void detachTerminal();
// Back to the state of a program start, the terminal still attached.
void resetConsole();

// The layer's own state: the screens use the operations.
namespace detail {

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
  std::uint32_t random = 327680;             // 24 bits
  std::unique_ptr<GraphicsPixels> graphics;  // set while in graphics mode
  Terminal* terminal = nullptr;
};

ConsoleState& state();
// The attached terminal; none attached is an internal error.
Terminal& terminal();

}  // namespace detail

}  // namespace korvela

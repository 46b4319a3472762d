// The Windows console as the terminal: a screen buffer of the program's own of 80 by 25 cells,
// each a character and the attribute byte as it is, and the console's key events.
#pragma once

#include <memory>

#include "platform/backend_terminal.h"

namespace korvela {

class ConsoleTerminal : public BackendTerminal {
 public:
  // Takes the console on; throws BackendUnavailable, touching nothing, when it cannot (the
  // program's standard input is no console). Given back, it leaves the user's screen buffer,
  // input mode and cursor.
  static std::unique_ptr<ConsoleTerminal> open();
};

}  // namespace korvela

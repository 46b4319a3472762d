// The Windows console as the terminal: a screen buffer of the program's own of 80 by 25 cells,
// each a character and the attribute byte as it is, and the console's key events.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/terminal.h"

namespace korvela {

// The program's standard input is no console.
class ConsoleUnavailable : public std::runtime_error {
 public:
  explicit ConsoleUnavailable(const std::string& why) : std::runtime_error(why) {}
};

class ConsoleTerminal : public Terminal {
 public:
  // Takes the console on; throws ConsoleUnavailable, touching nothing, when it cannot.
  static std::unique_ptr<ConsoleTerminal> open();
  // Gives the console back: the user's screen buffer, input mode and cursor.
  virtual void restore() = 0;
};

// Says `utf8` and a line end on standard error: as wide characters on a console, so that
// Cyrillic shows whatever its code page, else as the bytes they are.
void sayOnStandardError(const std::string& utf8);

}  // namespace korvela

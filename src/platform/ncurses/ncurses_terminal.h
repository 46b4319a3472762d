// The product's terminal: ncursesw in raw mode on the user's terminal.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/terminal.h"

namespace korvela {

// Standard input or output is not a terminal, or TERM names no known terminal.
class TerminalUnavailable : public std::runtime_error {
 public:
  explicit TerminalUnavailable(const std::string& why) : std::runtime_error(why) {}
};

class NcursesTerminal : public Terminal {
 public:
  // Takes the terminal on; throws TerminalUnavailable, touching nothing, when it cannot.
  static std::unique_ptr<NcursesTerminal> open(int inputFd = 0, int outputFd = 1);
  // Gives the terminal back: modes, cursor and the screen the user had.
  virtual void restore() = 0;
};

}  // namespace korvela

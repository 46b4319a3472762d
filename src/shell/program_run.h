// The whole program on a terminal, from start-up to its end: what every product's main runs.
#pragma once

#include <string>

#include "platform/terminal.h"

namespace korvela {

struct ProgramOutcome {
  int status = 0;
  std::string message;  // to be said on standard error once the terminal is given back
};

// Runs the program on `terminal` until it ends by its own end, or with status 1 when the
// terminal went away.
ProgramOutcome runProgram(Terminal& terminal);

}  // namespace korvela

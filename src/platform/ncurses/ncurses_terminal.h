// The product's terminal: ncursesw in raw mode on the user's terminal.
#pragma once

#include <memory>

#include "platform/backend_terminal.h"

namespace korvela {

class NcursesTerminal : public BackendTerminal {
 public:
  // Takes the terminal on; throws BackendUnavailable, touching nothing, when it cannot (standard
  // input or output is not a terminal, or TERM names no known terminal). Given back, it leaves
  // the modes, the cursor and the screen the user had.
  static std::unique_ptr<NcursesTerminal> open(int inputFd = 0, int outputFd = 1);
};

}  // namespace korvela

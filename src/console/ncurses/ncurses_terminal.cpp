// Interim: the real backend replaces this.
#include "console/ncurses/ncurses_terminal.h"

namespace korvela {

std::unique_ptr<NcursesTerminal> NcursesTerminal::open(int, int) {
  throw TerminalUnavailable("the terminal backend is not built yet");
}

}  // namespace korvela

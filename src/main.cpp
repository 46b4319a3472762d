// KORVELA: planning an intravenous infusion given as several drips one after another.
#include <cstdio>

#include "console/console.h"
#include "platform/ncurses/ncurses_terminal.h"
#include "shell/startup.h"

int main() {
  using namespace korvela;
  std::unique_ptr<NcursesTerminal> term;
  try {
    term = NcursesTerminal::open();
  } catch (const TerminalUnavailable& e) {
    std::fprintf(stderr, "korvela: %s\n", e.what());
    return 2;
  }
  attachTerminal(*term);
  int status = 0;
  std::string message;
  try {
    startUp();
  } catch (const ProgramEnd& end) {
    status = end.status;
    message = end.message;
  } catch (const TerminalLost&) {
    status = 1;
  }
  // Anything said at the end must outlast the screen: it is written once the terminal is back.
  term->restore();
  detachTerminal();
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
  return status;
}

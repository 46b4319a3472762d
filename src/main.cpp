// KORVELA: planning an intravenous infusion given as several drips one after another.
#include <cstdio>
#include <new>

#include "console/console.h"
#include "console/ncurses/ncurses_terminal.h"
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
  try {
    startUp();
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const Failure& f) {
    // Until the error trap exists: give the terminal back, then say what failed.
    term->restore();
    std::fprintf(stderr, "korvela: ошибка %d в строке %d\n", f.number(), f.line());
    status = 1;
  } catch (const std::bad_alloc&) {
    term->restore();
    std::fprintf(stderr, "korvela: ошибка %d в строке 0\n", error::outOfMemory);
    status = 1;
  } catch (const TerminalLost&) {
    status = 1;
  }
  term->restore();
  detachTerminal();
  return status;
}

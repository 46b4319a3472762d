// KORVELA: planning an intravenous infusion given as several drips one after another.
#include "platform/ncurses/ncurses_terminal.h"
#include "program_main.h"
#include "shell/about.h"

int main(int argc, char** argv) {
  using namespace korvela;
  return programMain(argc, argv, terminalProgramAbout(), [] { return NcursesTerminal::open(); });
}

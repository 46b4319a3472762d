// KORVELA on the Windows console: the same program, on the console backend.
#include "platform/win32/console_terminal.h"
#include "program_main.h"
#include "shell/about.h"

int main(int argc, char** argv) {
  using namespace korvela;
  return programMain(argc, argv, terminalProgramAbout(), [] { return ConsoleTerminal::open(); });
}

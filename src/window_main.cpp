// KORVELA in a window of its own: the same program, on the window backend.
#include "platform/window/window_terminal.h"
#include "program_main.h"
#include "shell/about.h"

int main(int argc, char** argv) {
  using namespace korvela;
  return programMain(argc, argv, windowProgramAbout(), [] { return WindowTerminal::open(); });
}

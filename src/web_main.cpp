// KORVELA on a web page: the same program, on the page's backend.
#include "platform/web/web_terminal.h"
#include "program_main.h"
#include "shell/about.h"

int main(int argc, char** argv) {
  using namespace korvela;
  const int status =
      programMain(argc, argv, terminalProgramAbout(), [] { return WebTerminal::open(); });
  WebTerminal::ended(status);
  return status;
}

// KORVELA on a web page: the same program, on the page's backend.
#include "platform/web/web_terminal.h"
#include "shell/program_run.h"

int main() {
  using namespace korvela;
  // A page has no command line: the program starts at once.
  const auto page = WebTerminal::open();
  const auto outcome = runProgram(*page);
  page->close(outcome.status, outcome.message);
  return outcome.status;
}

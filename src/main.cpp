// KORVELA: planning an intravenous infusion given as several drips one after another.
#include <cstdio>

#include "command_line_answer.h"
#include "platform/ncurses/ncurses_terminal.h"
#include "shell/about.h"
#include "shell/program_run.h"

int main(int argc, char** argv) {
  using namespace korvela;
  // Options are answered before the terminal is touched, so they work anywhere, even in a pipe.
  if (const auto status = answerCommandLine(argc, argv, terminalProgramAbout())) return *status;
  std::unique_ptr<NcursesTerminal> term;
  try {
    term = NcursesTerminal::open();
  } catch (const TerminalUnavailable& e) {
    std::fprintf(stderr, "korvela: %s\n", e.what());
    return 2;
  }
  const auto outcome = runProgram(*term);
  // Anything said at the end must outlast the screen: it is written once the terminal is back.
  term->restore();
  if (!outcome.message.empty()) std::fprintf(stderr, "%s\n", outcome.message.c_str());
  return outcome.status;
}

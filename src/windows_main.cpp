// KORVELA on the Windows console: the same program, on the console backend.
#include <string>

#include "command_line_answer.h"
#include "platform/win32/console_terminal.h"
#include "shell/about.h"
#include "shell/program_run.h"

int main(int argc, char** argv) {
  using namespace korvela;
  if (const auto answered = answerCommandLine(argc, argv, terminalProgramAbout())) return *answered;
  std::unique_ptr<ConsoleTerminal> console;
  try {
    console = ConsoleTerminal::open();
  } catch (const ConsoleUnavailable& e) {
    sayOnStandardError(std::string("korvela: ") + e.what());
    return 2;
  }
  const auto outcome = runProgram(*console);
  console->restore();
  if (!outcome.message.empty()) sayOnStandardError(outcome.message);
  return outcome.status;
}

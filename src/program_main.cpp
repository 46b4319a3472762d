/*
 * Carries a program from its command line to its exit status, ending early when the command line
 * yields a status or the backend cannot be opened.
 */
#include "program_main.h"

#include <string>

#include "command_line_answer.h"
#include "shell/program_run.h"

namespace korvela {

int programMain(int argc, char** argv, const ProgramAbout& about,
                const std::function<std::unique_ptr<BackendTerminal>()>& openBackend) {
  if (const auto status = answerCommandLine(argc, argv, about)) return *status;
  std::unique_ptr<BackendTerminal> terminal;
  try {
    // Any other exception from openBackend passes through to the caller.
    terminal = openBackend();
  } catch (const BackendUnavailable& e) {
    tellUser(std::string(about.name) + ": " + e.what(), about);
    return 2;
  }
  const auto outcome = runProgram(*terminal);
  terminal->giveBack();
  if (!outcome.message.empty()) tellUser(outcome.message, about);
  return outcome.status;
}

}  // namespace korvela

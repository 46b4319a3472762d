/*
 * Attaches the terminal, runs the start-up loop, and detaches once ProgramEnd or TerminalLost has
 * been turned into an outcome.
 */
#include "shell/program_run.h"

#include "console/console.h"
#include "shell/startup.h"

namespace korvela {

ProgramOutcome runProgram(Terminal& terminal) {
  attachTerminal(terminal);
  ProgramOutcome outcome;
  try {
    startUp();
  } catch (const ProgramEnd& end) {
    outcome.status = end.status;
    outcome.message = end.message;
  } catch (const TerminalLost&) {
    outcome.status = 1;
  }
  detachTerminal();
  return outcome;
}

}  // namespace korvela

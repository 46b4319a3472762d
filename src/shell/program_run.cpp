#include "shell/program_run.h"

#include "console/console.h"
#include "console/file_access.h"
#include "shell/startup.h"

namespace korvela {

ProgramOutcome runProgram(Terminal& terminal) {
  // From the first screen on, not only from the first file: a signal that a file-size limit
  // sends at any time must not end the program with the terminal still raw.
  file_access::ignoreFileSizeSignal();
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

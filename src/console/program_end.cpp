/*
 * Ends a run by closing the files and then unwinding with status 0 and no message.
 */
#include "console/program_end.h"

#include "console/files.h"

namespace korvela {

void endProgram() {
  closeAllFiles();
  throw ProgramEnd{0, {}};
}

}  // namespace korvela

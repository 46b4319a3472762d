#include "console/program_end.h"

namespace korvela {

void endProgram() {
  throw ProgramEnd{0};
}

}  // namespace korvela

// The end of the program: unwinds to main, which gives the terminal back and exits.
#pragma once

namespace korvela {

struct ProgramEnd {
  int status = 0;
};

// Closes all files and ends the process with exit status 0.
[[noreturn]] void endProgram();

}  // namespace korvela

// The end of the program: unwinds to main, which gives the terminal back and exits.
#pragma once

#include <string>

namespace korvela {

struct ProgramEnd {
  int status = 0;
  // Said on standard error (UTF-8) once the terminal is given back.
  std::string message;
};

// Closes all files and ends the process with exit status 0.
[[noreturn]] void endProgram();

}  // namespace korvela

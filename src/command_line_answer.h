// The answer to a command line that asks for --help or --version, or names what it does not know:
// written to the standard streams before anything of the screen is touched.
#pragma once

#include <optional>

#include "shell/command_line.h"

namespace korvela {

// Reads the command line of `main` and, when it asks for an answer or is refused, writes the
// answer to standard output or the refusal to standard error: the status to end with then, none
// when the program is to run.
std::optional<int> answerCommandLine(int argc, char** argv, const ProgramAbout& about);

}  // namespace korvela

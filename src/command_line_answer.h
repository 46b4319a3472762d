// The answer to a command line that asks for --help or --version, or names what it does not know:
// written to the standard streams before anything of the screen is touched.
#pragma once

#include <optional>
#include <string_view>

#include "shell/command_line.h"

namespace korvela {

// Reads the command line of `main` (replyToCommandLine) and writes the reply, when there is one:
// the status to end with then, none when the program is to run. Each program has its own way
// of writing it (command_line_answer.cpp, command_line_answer_gui_win32.cpp).
std::optional<int> answerCommandLine(int argc, char** argv, const ProgramAbout& about);

// A line for the user when the program cannot start or has ended with a message (the crash
// notice): on standard error, or where that leads nowhere, in a message box of its own.
void tellUser(std::string_view line, const ProgramAbout& about);

}  // namespace korvela

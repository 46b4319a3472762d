// The command shell: command lines written for a DOS-style interpreter, carried out here.
#pragma once

#include <string_view>

namespace korvela {

// Carries out the one command the system gives, "copy <file> prn" with an optional "> nul":
// the file's bytes go to the print spooler and the call returns when the spooler has finished. The
// screen is presented first, so what it shows stays in view meanwhile. A line of any other form
// fails with 5, as a command that cannot be started; the command's own outcome is not examined.
void runCommand(std::string_view commandLine);

}  // namespace korvela

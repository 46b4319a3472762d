// What the terminal program and the window program say of themselves for --version and --help.
#pragma once

#include <string>

#include "shell/command_line.h"

namespace korvela {

// The --version text of a program of this project: its name and version, then its licence.
std::string versionText(std::string_view programName);
ProgramAbout terminalProgramAbout();
ProgramAbout windowProgramAbout();

}  // namespace korvela

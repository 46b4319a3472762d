// What every program's main does, whatever its backend: answers the command line before anything
// of the screen is touched (so options work anywhere, even in a pipe), opens the backend, runs the
// program on it, gives it back, and only then tells the user what is to be said, so that it
// outlasts the screen.
#pragma once

#include <functional>
#include <memory>

#include "platform/backend_terminal.h"
#include "shell/command_line.h"

namespace korvela {

// The exit status of the program `about` on the backend `openBackend` opens. A backend that
// cannot be opened is told to the user as "name: why", status 2.
int programMain(int argc, char** argv, const ProgramAbout& about,
                const std::function<std::unique_ptr<BackendTerminal>()>& openBackend);

}  // namespace korvela

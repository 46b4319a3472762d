// KORVELA in a window of its own: the same program, on the window backend.
#include <string>

#include "command_line_answer.h"
#include "platform/window/window_terminal.h"
#include "shell/about.h"
#include "shell/program_run.h"

int main(int argc, char** argv) {
  using namespace korvela;
  // Options are answered before any display is touched, so they work anywhere.
  const ProgramAbout about = windowProgramAbout();
  if (const auto status = answerCommandLine(argc, argv, about)) return *status;
  std::unique_ptr<WindowTerminal> window;
  try {
    window = WindowTerminal::open();
  } catch (const WindowUnavailable& e) {
    // Started from a menu, the program has no terminal to say it on: a box says it there.
    tellUser(std::string("korvela-window: ") + e.what(), about);
    return 2;
  }
  const auto outcome = runProgram(*window);
  window->close();
  if (!outcome.message.empty()) tellUser(outcome.message, about);
  return outcome.status;
}

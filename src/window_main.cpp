// KORVELA in a window of its own: the same program, on the window backend.
#include <cstdio>

#include "command_line_answer.h"
#include "platform/window/window_terminal.h"
#include "shell/about.h"
#include "shell/program_run.h"

int main(int argc, char** argv) {
  using namespace korvela;
  // Options are answered before any display is touched, so they work anywhere.
  if (const auto status = answerCommandLine(argc, argv, windowProgramAbout())) return *status;
  std::unique_ptr<WindowTerminal> window;
  try {
    window = WindowTerminal::open();
  } catch (const WindowUnavailable& e) {
    std::fprintf(stderr, "korvela-window: %s\n", e.what());
    return 2;
  }
  const auto outcome = runProgram(*window);
  window->close();
  if (!outcome.message.empty()) std::fprintf(stderr, "%s\n", outcome.message.c_str());
  return outcome.status;
}

// KORVELA in a window of its own: the same program, on the window backend.
#include <cstdio>

#include "platform/window/window_terminal.h"
#include "shell/about.h"
#include "shell/command_line.h"
#include "shell/program_run.h"

int main(int argc, char** argv) {
  using namespace korvela;
  // Options are answered before any display is touched, so they work anywhere.
  const auto options = readCommandLine(
      std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)),
      windowProgramAbout());
  if (options.action == CommandLineAction::answer) {
    std::fputs(options.text.c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? options.status : 1;
  }
  if (options.action == CommandLineAction::refuse) {
    std::fprintf(stderr, "%s\n", options.text.c_str());
    return options.status;
  }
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

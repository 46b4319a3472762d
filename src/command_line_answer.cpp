#include "command_line_answer.h"

#include <cstdio>

namespace korvela {

std::optional<int> answerCommandLine(int argc, char** argv, const ProgramAbout& about) {
  const auto options = readCommandLine(
      std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)),
      about);
  if (options.action == CommandLineAction::answer) {
    std::fputs(options.text.c_str(), stdout);
    // A full disk or a closed pipe under --help is an error, not a silent success.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? options.status : 1;
  }
  if (options.action == CommandLineAction::refuse) {
    std::fprintf(stderr, "%s\n", options.text.c_str());
    return options.status;
  }
  return std::nullopt;
}

}  // namespace korvela

#include "command_line_answer.h"

#include <cstdio>

namespace korvela {

std::optional<int> answerCommandLine(int argc, char** argv, const ProgramAbout& about) {
  const auto reply = replyToCommandLine(argc, argv, about);
  if (!reply) return std::nullopt;
  std::FILE* const stream = reply->toStandardError ? stderr : stdout;
  std::fputs(reply->text.c_str(), stream);
  // A full disk or a closed pipe under --help is an error, not a silent success.
  if (!reply->toStandardError && (std::fflush(stdout) != 0 || std::ferror(stdout))) return 1;
  return reply->status;
}

void tellUser(std::string_view line, const ProgramAbout&) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace korvela

// The page's answer: a page has no command line, so the program always runs; a line for the user
// is shown on the page once the program has ended, there being no standard error to read.
#include "command_line_answer.h"
#include "platform/web/web_terminal.h"

namespace korvela {

std::optional<int> answerCommandLine(int, char**, const ProgramAbout&) {
  return std::nullopt;
}

void tellUser(std::string_view line, const ProgramAbout&) {
  WebTerminal::tell(line);
}

}  // namespace korvela

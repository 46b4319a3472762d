// The answer to the command line for the Windows console program. On a console it is written as
// wide characters, which every console shows whatever its code page (UTF-8 bytes would be read
// in the console's own code page); to a pipe or a file it goes as UTF-8, as on Linux.
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "command_line_answer.h"
#include "platform/win32/wide_text.h"

namespace korvela {

namespace {

// Whether `utf8` went to the stream's console: false when the stream is no console, or the text
// is not UTF-8, and it is left to the C stream. `failed` tells of a console that took not all.
bool wroteToConsole(DWORD stream, std::string_view utf8, bool& failed) {
  const HANDLE handle = GetStdHandle(stream);
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
    return false;
  std::string lines;
  for (const char c : utf8) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  const auto wide = wideFromUtf8(lines);
  if (!wide) return false;
  std::wstring_view rest = *wide;
  while (!rest.empty()) {
    DWORD written = 0;
    if (!WriteConsoleW(handle, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) ||
        written == 0) {
      failed = true;
      break;
    }
    rest.remove_prefix(written);
  }
  return true;
}

}  // namespace

std::optional<int> answerCommandLine(int argc, char** argv, const ProgramAbout& about) {
  const auto reply = replyToCommandLine(argc, argv, about);
  if (!reply) return std::nullopt;
  std::FILE* const stream = reply->toStandardError ? stderr : stdout;
  bool failed = false;
  if (!wroteToConsole(reply->toStandardError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE, reply->text,
                      failed)) {
    std::fputs(reply->text.c_str(), stream);
    failed = std::fflush(stream) != 0 || std::ferror(stream);
  }
  // A full disk or a closed pipe under --help is an error, not a silent success.
  return failed && !reply->toStandardError ? 1 : reply->status;
}

void tellUser(std::string_view line, const ProgramAbout&) {
  const std::string text = std::string(line) + "\n";
  bool failed = false;
  if (!wroteToConsole(STD_ERROR_HANDLE, text, failed)) std::fputs(text.c_str(), stderr);
}

}  // namespace korvela

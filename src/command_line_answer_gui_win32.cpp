// The answer to the command line for the Windows window program, which has no console: written
// to standard output or error when they lead somewhere (a pipe, a file), shown in a message box
// when they do not, as when it is started from Explorer or the Start menu.
#include <windows.h>

#include <string>
#include <string_view>

#include "command_line_answer.h"
#include "platform/win32/wide_text.h"

namespace korvela {

namespace {

// Whether `text` went to the stream; nothing is written when the stream leads nowhere.
bool wroteTo(DWORD stream, std::string_view text, bool& failed) {
  const HANDLE handle = GetStdHandle(stream);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
      GetFileType(handle) == FILE_TYPE_UNKNOWN)
    return false;
  while (!text.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written == 0) {
      failed = true;
      return true;
    }
    text.remove_prefix(written);
  }
  return true;
}

void showBox(std::string_view title, std::string_view text, UINT icon) {
  const auto wideTitle = wideFromUtf8(title).value_or(L"KORVELA");
  const auto wideText = wideFromUtf8(text).value_or(L"?");
  MessageBoxW(nullptr, wideText.c_str(), wideTitle.c_str(), MB_OK | icon);
}

}  // namespace

std::optional<int> answerCommandLine(int argc, char** argv, const ProgramAbout& about) {
  const auto reply = replyToCommandLine(argc, argv, about);
  if (!reply) return std::nullopt;
  bool failed = false;
  if (!wroteTo(reply->toStandardError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE, reply->text,
               failed)) {
    std::string_view shown = reply->text;
    if (shown.ends_with('\n')) shown.remove_suffix(1);
    showBox(about.name, shown, reply->toStandardError ? MB_ICONERROR : MB_ICONINFORMATION);
  }
  // A failed answer is an error, not a silent success.
  return failed && !reply->toStandardError ? 1 : reply->status;
}

void tellUser(std::string_view line, const ProgramAbout& about) {
  bool failed = false;
  if (!wroteTo(STD_ERROR_HANDLE, std::string(line) + "\n", failed))
    showBox(about.name, line, MB_ICONERROR);
}

}  // namespace korvela

/*
 * Builds the UTF-8 path of a file beside the executable from the wide path Windows reports.
 */
#include <windows.h>

#include "console/program_folder.h"
#include "platform/wide_text_win32.h"

namespace korvela {

std::string besideProgram(std::string_view name) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    // A result that fills the buffer was cut off, so the buffer doubles (260, 520 and so on) and
    // the call is repeated.
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    if (path.size() >= 32768) return {};  // longer than any Windows path
    path.resize(path.size() * 2);
  }
  const auto slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return {};
  return utf8FromWide(std::wstring_view(path).substr(0, slash + 1)) + std::string(name);
}

}  // namespace korvela

#include "platform/program_folder.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace korvela {

// An installer puts the file beside the executable: the configured place is not used here.
std::string installedFile(std::string_view name, std::string_view) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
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

// Reads back what a running program shows on its console, from the console's own buffer: the
// test tool for the attribute bytes, which a terminal pane does not always show as they are.
// Usage: console_cells PROGRAM.exe — prints the 25 rows of 80 cells of the console that the
// program of that name is attached to: each row as its characters (UTF-8), a tab, and the 80
// attribute bytes in hexadecimal.
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/win32/wide_text.h"

namespace {

DWORD processNamed(std::wstring_view name) {
  const HANDLE all = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (all == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  DWORD found = 0;
  for (BOOL more = Process32FirstW(all, &entry); more; more = Process32NextW(all, &entry)) {
    if (_wcsicmp(entry.szExeFile, std::wstring(name).c_str()) == 0) found = entry.th32ProcessID;
  }
  CloseHandle(all);
  return found;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: console_cells PROGRAM.exe\n");
    return 2;
  }
  // Standard output is taken before the console changes, which may replace it.
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const DWORD pid = processNamed(argv[1]);
  if (pid == 0) {
    std::fprintf(stderr, "console_cells: no such process\n");
    return 1;
  }
  FreeConsole();
  if (!AttachConsole(pid)) {
    std::fprintf(stderr, "console_cells: cannot attach (%lu)\n", GetLastError());
    return 1;
  }
  const HANDLE screen =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  CHAR_INFO cells[25 * 80];
  SMALL_RECT region{0, 0, 79, 24};
  if (screen == INVALID_HANDLE_VALUE ||
      !ReadConsoleOutputW(screen, cells, {80, 25}, {0, 0}, &region)) {
    std::fprintf(stderr, "console_cells: cannot read the console (%lu)\n", GetLastError());
    return 1;
  }
  std::string text;
  for (int row = 0; row < 25; ++row) {
    wchar_t line[80];
    char attributes[80 * 2 + 1];
    for (int c = 0; c < 80; ++c) {
      line[c] = cells[row * 80 + c].Char.UnicodeChar;
      std::snprintf(attributes + 2 * c, 3, "%02x", cells[row * 80 + c].Attributes & 0xFF);
    }
    text += korvela::utf8FromWide({line, 80}) + "\t" + attributes + "\n";
  }
  DWORD written = 0;
  WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  return 0;
}

/*
 * Converts text between UTF-8, CP866 and UTF-16: the UTF-8 directions call Windows twice, to
 * measure and then to fill, while CP866 goes byte by byte through the glyph table.
 */
#include "platform/win32/wide_text.h"

#include <windows.h>

#include "platform/cp866.h"

namespace korvela {

std::optional<std::wstring> wideFromUtf8(std::string_view utf8) {
  // MultiByteToWideChar fails on a zero length, which would make empty text look malformed.
  if (utf8.empty()) return std::wstring();
  const int size = static_cast<int>(utf8.size());
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (n <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), n);
  return wide;
}

std::string utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

std::wstring wideFromCp866(std::string_view bytes) {
  std::wstring wide;
  wide.reserve(bytes.size());
  for (char b : bytes) {
    // Plain char may be signed: byte 0x80 would then be -128 and index before the table.
    const auto code = static_cast<unsigned char>(b);
    // Every glyph of the table lies in the basic plane: one UTF-16 unit each.
    wide += static_cast<wchar_t>(code < 0x20 ? code : cp866Glyphs[code]);
  }
  return wide;
}

}  // namespace korvela

// Text as Windows' wide-character calls take it: paths in UTF-8 and CP866 documents as UTF-16.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvela {

// Nothing when `utf8` is not well-formed UTF-8.
std::optional<std::wstring> wideFromUtf8(std::string_view utf8);
std::string utf8FromWide(std::wstring_view wide);
// Each CP866 byte as the character it stands for in running text (control codes as themselves).
std::wstring wideFromCp866(std::string_view bytes);

}  // namespace korvela

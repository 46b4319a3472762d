// Small text helpers over CP866 byte strings.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace korvela {

// `count` times the character; a negative count fails with 5.
std::string repeatedCharacter(int count, char c);
// The pieces one after another.
std::string joined(std::initializer_list<std::string_view> pieces);
// The text without the blanks at either end.
std::string_view trimmed(std::string_view text);

}  // namespace korvela

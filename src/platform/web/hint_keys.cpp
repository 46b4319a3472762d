#include "platform/web/hint_keys.h"

#include <algorithm>
#include <array>
#include <utility>

namespace korvela {

namespace {

// As the hint lines write them (the arrows as their CP866 glyph bytes), longest first where one
// begins another.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> named = {{
    {"F10", "F10"},      {"F1", "F1"},          {"F2", "F2"},           {"F3", "F3"},
    {"F4", "F4"},        {"F5", "F5"},          {"F6", "F6"},           {"F7", "F7"},
    {"F8", "F8"},        {"F9", "F9"},          {"Esc", "Escape"},      {"Enter", "Enter"},
    {"Home", "Home"},    {"End", "End"},        {"PgUp", "PageUp"},     {"PgDn", "PageDown"},
    {"\x18", "ArrowUp"}, {"\x19", "ArrowDown"}, {"\x1A", "ArrowRight"}, {"\x1B", "ArrowLeft"},
}};

bool partOfWord(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Whether `name` stands at `at` in `row` as a word of its own.
bool namedAt(std::string_view row, std::size_t at, std::string_view name) {
  if (!row.substr(at).starts_with(name)) return false;
  if (!partOfWord(name.front())) return true;
  const std::size_t end = at + name.size();
  return (at == 0 || !partOfWord(row[at - 1])) && (end == row.size() || !partOfWord(row[end]));
}

}  // namespace

std::vector<std::string_view> hintLineKeys(std::string_view row) {
  std::vector<std::string_view> keys;
  for (std::size_t i = 0; i < row.size(); ++i) {
    for (const auto& [name, code] : named) {
      if (!namedAt(row, i, name)) continue;
      if (std::find(keys.begin(), keys.end(), code) == keys.end()) keys.push_back(code);
      i += name.size() - 1;
      break;
    }
  }
  return keys;
}

}  // namespace korvela

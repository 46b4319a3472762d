/*
 * Copies a capability string without its padding marks, such as "$<5>"; anything not a complete
 * mark is kept as text.
 */
#include "platform/terminfo_padding.h"

namespace korvela {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The length of the padding at the start of `s`, or 0 when none stands there.
std::size_t paddingLength(std::string_view s) {
  if (!s.starts_with("$<")) return 0;
  std::size_t i = 2;
  const std::size_t digits = i;
  while (i < s.size() && isDigit(s[i]))
    ++i;
  // At least one digit must come first, so "$<>" and "$<.5>" are no padding.
  if (i == digits) return 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i]))
      ++i;
  }
  if (i < s.size() && s[i] == '*') ++i;
  if (i < s.size() && s[i] == '/') ++i;
  return i < s.size() && s[i] == '>' ? i + 1 : 0;
}

}  // namespace

std::string withoutPadding(std::string_view capability) {
  std::string out;
  out.reserve(capability.size());
  while (!capability.empty()) {
    if (const auto n = paddingLength(capability)) {
      capability.remove_prefix(n);
      continue;
    }
    // Moves on by one character, so a mark may start at the next: "$$<5>" leaves "$".
    out += capability.front();
    capability.remove_prefix(1);
  }
  return out;
}

}  // namespace korvela

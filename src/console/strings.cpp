/*
 * Builds and trims byte strings; trimmed gives a view into the caller's text, which must outlive
 * it.
 */
#include "console/strings.h"

#include "console/failure.h"

namespace korvela {

std::string repeatedCharacter(int count, char c) {
  if (count < 0) raiseFailure(error::argumentOutOfRange);
  return std::string(static_cast<std::size_t>(count), c);
}

std::string joined(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (auto piece : pieces)
    out += piece;
  return out;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // For "  ab " the first is 2 and the last 3, so the length is 2.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace korvela

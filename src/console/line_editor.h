// The line editor: reads one line at the cursor, echoing it with the text placement rules.
#pragma once

#include <optional>
#include <string>

namespace korvela {

inline constexpr std::size_t maxLineLength = 255;

// What a line may hold: at most `longest` characters, and blanks for Tab where `tabs` is set.
struct LineRules {
  std::size_t longest = maxLineLength;
  bool tabs = true;
};

// Edits a line until Enter and returns it without the Enter; then starts a new line.
std::string readLine(const LineRules& rules = {});
// The same, but Esc leaves the line at once instead of clearing it: nothing is returned then.
std::optional<std::string> readLineOrEscape(const LineRules& rules = {});

}  // namespace korvela

// The line editor: reads one line at the cursor, echoing it with the text placement rules.
#pragma once

#include <string>

namespace korvela {

inline constexpr std::size_t maxLineLength = 255;

// What a line may hold: at most `longest` characters, and blanks for Tab where `tabs` is set.
// Where `escapeLeaves` is set, Esc leaves the line at once instead of clearing it.
// Where `goesOn` is set, the line starts as `line` holds it, the cursor at its end.
// Where `keysKeepLine` is set, the markers of F1, F2, F3 and F10, bound to end the line, are not
// typed: the line ends as it stands, with the marker after it as its last character.
struct LineRules {
  std::size_t longest = maxLineLength;
  bool tabs = true;
  bool escapeLeaves = false;
  bool goesOn = false;
  bool keysKeepLine = false;
};

// Edits a line until Enter and gives it in `line` without the Enter; then starts a new line.
// False when Esc left it (only where the rules say so): `line` is left as it was then.
bool readLine(std::string& line, const LineRules& rules = {});

}  // namespace korvela

// The line editor: reads one line at the cursor, echoing it with the text placement rules.
#pragma once

#include <string>

namespace korvela {

inline constexpr std::size_t maxLineLength = 255;

// Edits a line until Enter and returns it without the Enter; then starts a new line.
std::string readLine();

}  // namespace korvela

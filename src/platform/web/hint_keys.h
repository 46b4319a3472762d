// The keys a screen's hint line (its row 25) names, as the page's on-screen keys know them, so that
// a phone or a tablet shows the keys the screen takes. Pure: the row's CP866 bytes in, the
// keys' codes out; no page needed.
#pragma once

#include <string_view>
#include <vector>

namespace korvela {

// The KeyboardEvent.code of each key the row names ("F1", "Escape", "Enter", "ArrowLeft", "Home",
// "PageUp"…), each once, in the order the row first names it. A name counts only as a word of its
// own ("F1-Help", "Esc/F10", "↑/↓/Home/End"), not inside another ("Endless").
std::vector<std::string_view> hintLineKeys(std::string_view row);

}  // namespace korvela

// The built-in credit texts of the title screen.
#pragma once

#include <array>
#include <string_view>

namespace korvela {

inline constexpr std::size_t creditRowLength = 45;

// Three rows of 45 character codes; the title screen shows row 1 and entries 32-44 of row 3.
const std::array<std::string_view, 3>& creditTable();
// The 56-character label of the box's first line.
std::string_view creditLabel();
// The 34-character title line of the tab under the box.
std::string_view creditTitleLine();
// The 9 characters that follow the 13 entries of row 3.
std::string_view creditSuffix();

}  // namespace korvela

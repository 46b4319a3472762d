// PC colours on a terminal: the colour of the same name from the terminal's standard palette.
#pragma once

#include <cstdint>

namespace korvela {

// PC order puts blue and red the other way round from ANSI: 1 is blue, 4 is red.
constexpr int ansiColour(int pcColour) {
  constexpr int base[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return base[pcColour & 7] + (pcColour & 8);
}

struct CellColours {
  int foreground;
  int background;
  bool bold;  // the bright foreground of a terminal with only eight colours
};

// Attribute bits 0-3 are the foreground, 4-6 the background; the blink bit is not shown.
constexpr CellColours cellColours(std::uint8_t attribute, int terminalColours) {
  const int fg = attribute & 15;
  const int bg = (attribute >> 4) & 7;
  if (terminalColours >= 16) return {ansiColour(fg), ansiColour(bg), false};
  return {ansiColour(fg & 7), ansiColour(bg), (fg & 8) != 0};
}

}  // namespace korvela

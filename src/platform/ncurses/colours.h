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

namespace korvela {

// A terminal without colours has reverse and bold. The two backgrounds the screens are laid on,
// black and magenta, stay plain; any other background marks something on them (a bar, a box,
// the selected drips) and shows reversed. A bright foreground is bold.
struct MonochromeStyle {
  bool reverse;
  bool bold;
};
constexpr MonochromeStyle monochromeStyle(std::uint8_t attribute) {
  const int bg = (attribute >> 4) & 7;
  return {bg != 0 && bg != 5, (attribute & 8) != 0};
}

// Without colours a full block shows the lightness of its colour: the colours without green in
// them (black, blue, red, magenta) are the dark ones and show the dark shade, so that
// neighbouring bars of blue and cyan stay apart.
constexpr char32_t monochromeGlyph(char32_t glyph, std::uint8_t attribute) {
  return glyph == U'█' && (attribute & 2) == 0 ? U'▓' : glyph;
}

}  // namespace korvela

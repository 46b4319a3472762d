// What the terminal draws cell by cell: a glyph and a PC attribute for each of the 80 by 25
// cells, made from the text page or from the graphics surface.
#pragma once

#include <array>
#include <cstdint>

#include "platform/terminal.h"

namespace korvela {

struct DisplayCell {
  char32_t glyph = U' ';
  std::uint8_t attribute = 0x07;
  friend bool operator==(DisplayCell, DisplayCell) = default;
};
using DisplayGrid = std::array<DisplayCell, screenRows * screenColumns>;

// Each byte of the page as its CP866 glyph.
DisplayGrid textCells(const ScreenPage& page);
// The 320 by 200 surface in braille: a cell shows 4 by 8 pixels, a dot stands for a 2 by 2
// block that has any pixel set, in the brightest colour the cell holds (1 cyan, 2 magenta,
// 3 white) on black.
DisplayGrid brailleCells(const GraphicsPixels& pixels);

}  // namespace korvela

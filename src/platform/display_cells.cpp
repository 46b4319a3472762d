/*
 * Converts the text page or the pixel surface into the same kind of grid, stored row by row, so
 * that both can be drawn alike. Neither function keeps any state between calls.
 */
#include "platform/display_cells.h"

#include <algorithm>

#include "platform/cp866.h"

namespace korvela {

DisplayGrid textCells(const ScreenPage& page) {
  DisplayGrid grid;
  // Two bytes a cell, character then attribute: cell 81 comes from bytes 162 and 163.
  for (std::size_t i = 0; i < grid.size(); ++i)
    grid[i] = {cp866Glyphs[page[i * 2]], page[i * 2 + 1]};
  return grid;
}

DisplayGrid brailleCells(const GraphicsPixels& pixels) {
  // Braille dot bits by dot column and row within the cell.
  constexpr std::uint8_t dotBit[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
  constexpr std::uint8_t attributeOf[4] = {0x00, 0x03, 0x05, 0x0F};
  constexpr int width = 320;
  DisplayGrid grid;
  for (int row = 0; row < screenRows; ++row) {
    for (int column = 0; column < screenColumns; ++column) {
      std::uint8_t dots = 0;
      std::uint8_t colour = 0;
      for (int dx = 0; dx < 2; ++dx) {
        for (int dy = 0; dy < 4; ++dy) {
          std::uint8_t block = 0;
          for (int px = 0; px < 2; ++px)
            for (int py = 0; py < 2; ++py) {
              // For column 3, row 2, dx 1 and dy 3, the block covers x 14 to 15 and y 22 to 23.
              const int x = column * 4 + dx * 2 + px;
              const int y = row * 8 + dy * 2 + py;
              block = std::max(block, pixels[static_cast<std::size_t>(y * width + x)]);
            }
          if (block != 0) dots |= dotBit[dx][dy];
          colour = std::max(colour, block);
        }
      }
      // Dots 0x01 and 0x80 together give U+2881.
      grid[static_cast<std::size_t>(row * screenColumns + column)] = {
          dots == 0 ? U' ' : static_cast<char32_t>(0x2800 + dots), attributeOf[colour & 3]};
    }
  }
  return grid;
}

}  // namespace korvela

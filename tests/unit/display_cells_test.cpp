#include "platform/display_cells.h"

#include <gtest/gtest.h>

namespace korvela {
namespace {

TEST(DisplayCells, TextShowsAsCodePageGlyphs) {
  ScreenPage page{};
  page[0] = 201;
  page[1] = 0x4E;
  page[2] = 27;
  const auto grid = textCells(page);
  EXPECT_EQ(grid[0], (DisplayCell{U'╔', 0x4E}));
  EXPECT_EQ(grid[1].glyph, U'←');
  EXPECT_EQ(grid[2].glyph, U' ') << "code 0 shows as a blank";
}

TEST(DisplayCells, GraphicsShowAsBrailleDotsOfTwoByTwoPixels) {
  GraphicsPixels pixels{};
  auto set = [&](int x, int y, std::uint8_t colour) {
    pixels[static_cast<std::size_t>(y * 320 + x)] = colour;
  };
  set(0, 0, 1);      // cell 0, dot 1
  set(3, 7, 2);      // cell 0, dot 8
  set(319, 199, 3);  // the last cell, dot 8
  set(5, 2, 1);      // cell 1, dot 2 (x 4-5 is its left dot column, y 2-3 its second row)
  const auto grid = brailleCells(pixels);
  EXPECT_EQ(grid[0], (DisplayCell{static_cast<char32_t>(0x2800 + 0x01 + 0x80), 0x05}));
  EXPECT_EQ(grid[1], (DisplayCell{static_cast<char32_t>(0x2800 + 0x02), 0x03}));
  EXPECT_EQ(grid[1999], (DisplayCell{static_cast<char32_t>(0x2800 + 0x80), 0x0F}));
  EXPECT_EQ(grid[2], (DisplayCell{U' ', 0x00})) << "an empty cell is a black blank";
}

}  // namespace
}  // namespace korvela

#include <gtest/gtest.h>

#include <bitset>
#include <string_view>

#include "platform/cp866.h"
#include "platform/raster/font_table.h"

namespace korvela {
namespace {

int inkOf(const Glyph& g) {
  int n = 0;
  for (auto row : g)
    n += static_cast<int>(std::bitset<8>(row).count());
  return n;
}

bool inkAt(const Glyph& g, int x, int y) {
  return g[static_cast<std::size_t>(y)] & (0x80 >> x);
}

TEST(Glyphs, EveryByteWithInkHasAGlyph) {
  EXPECT_EQ(inkOf(codePageGlyphs[0x00]), 0) << "byte 0 shows as a blank";
  EXPECT_EQ(inkOf(codePageGlyphs[0x20]), 0);
  EXPECT_EQ(inkOf(codePageGlyphs[0xFF]), 0) << "no-break space";
  for (int b = 1; b < 256; ++b) {
    if (b == 0x20 || b == 0xFF) continue;
    EXPECT_GT(inkOf(codePageGlyphs[static_cast<std::size_t>(b)]), 0)
        << "byte " << std::hex << b << " U+" << static_cast<unsigned>(cp866Glyphs[b]);
  }
}

// Shapes that tell whether each byte found its own glyph: the block elements by where their ink
// is, and Cyrillic letters drawn as the Latin letters they look like.
TEST(Glyphs, BytesShowTheirOwnCharacters) {
  const auto rowsInked = [](std::uint8_t b, int from, int to, std::uint8_t bits) {
    for (int y = 0; y < 16; ++y)
      if (codePageGlyphs[b][static_cast<std::size_t>(y)] != (y >= from && y < to ? bits : 0))
        return false;
    return true;
  };
  EXPECT_TRUE(rowsInked(0xDB, 0, 16, 0xFF)) << "full block";
  EXPECT_TRUE(rowsInked(0xDC, 8, 16, 0xFF)) << "lower half";
  EXPECT_TRUE(rowsInked(0xDF, 0, 7, 0xFF)) << "upper half (seven rows, as in the VGA's font)";
  EXPECT_TRUE(rowsInked(0xDD, 0, 16, 0xF0)) << "left half";
  EXPECT_TRUE(rowsInked(0xDE, 0, 16, 0x0F)) << "right half";
  EXPECT_LT(inkOf(codePageGlyphs[0xB0]), inkOf(codePageGlyphs[0xB1])) << "light, medium shade";
  EXPECT_LT(inkOf(codePageGlyphs[0xB1]), inkOf(codePageGlyphs[0xB2])) << "medium, dark shade";

  constexpr std::pair<std::uint8_t, char> lookalikes[] = {
      {0x80, 'A'}, {0x82, 'B'}, {0x85, 'E'}, {0x8A, 'K'}, {0x8C, 'M'}, {0x8D, 'H'},
      {0x8E, 'O'}, {0x90, 'P'}, {0x91, 'C'}, {0x92, 'T'}, {0x95, 'X'}, {0xA0, 'a'},
      {0xA5, 'e'}, {0xAE, 'o'}, {0xE0, 'p'}, {0xE1, 'c'}, {0xE3, 'y'}, {0xE5, 'x'}};
  for (const auto& [cyrillic, latin] : lookalikes)
    EXPECT_EQ(codePageGlyphs[cyrillic], codePageGlyphs[static_cast<std::uint8_t>(latin)])
        << std::hex << int{cyrillic} << " and " << latin;
  // Neighbours in the code page that are different letters look different.
  for (int b = 0x80; b < 0xB0; ++b)
    EXPECT_NE(codePageGlyphs[static_cast<std::size_t>(b)],
              codePageGlyphs[static_cast<std::size_t>(b + 1)])
        << std::hex << b;
  EXPECT_NE(codePageGlyphs[0x10], codePageGlyphs[0x11]) << "the two pointers";
  const auto columnInk = [](std::uint8_t b, int x) {
    int n = 0;
    for (int y = 0; y < 16; ++y)
      n += inkAt(codePageGlyphs[b], x, y);
    return n;
  };
  EXPECT_GT(columnInk(0x10, 1), columnInk(0x10, 5)) << "0x10 points right";
  EXPECT_GT(columnInk(0x11, 6), columnInk(0x11, 2)) << "0x11 points left";
}

// The frame characters by the lines they send up, down, left and right: 0 none, 1 single,
// 2 double (from their Unicode names).
struct FramePiece {
  std::uint8_t code;
  std::string_view udlr;
};
constexpr FramePiece framePieces[] = {
    {0xB3, "1100"}, {0xB4, "1110"}, {0xB5, "1120"}, {0xB6, "2210"}, {0xB7, "0210"}, {0xB8, "0120"},
    {0xB9, "2220"}, {0xBA, "2200"}, {0xBB, "0220"}, {0xBC, "2020"}, {0xBD, "2010"}, {0xBE, "1020"},
    {0xBF, "0110"}, {0xC0, "1001"}, {0xC1, "1011"}, {0xC2, "0111"}, {0xC3, "1101"}, {0xC4, "0011"},
    {0xC5, "1111"}, {0xC6, "1102"}, {0xC7, "2201"}, {0xC8, "2002"}, {0xC9, "0202"}, {0xCA, "2022"},
    {0xCB, "0222"}, {0xCC, "2202"}, {0xCD, "0022"}, {0xCE, "2222"}, {0xCF, "1022"}, {0xD0, "2011"},
    {0xD1, "0122"}, {0xD2, "0211"}, {0xD3, "2001"}, {0xD4, "1002"}, {0xD5, "0102"}, {0xD6, "0201"},
    {0xD7, "2211"}, {0xD8, "1122"}, {0xD9, "1010"}, {0xDA, "0101"}};

// The ink along one edge of a glyph, as a bit set: columns of the top or bottom row, rows of
// the left or right column.
std::uint32_t edge(const Glyph& g, char side) {
  std::uint32_t bits = 0;
  for (int i = 0; i < (side == 'u' || side == 'd' ? 8 : 16); ++i) {
    const bool ink = side == 'u'   ? inkAt(g, i, 0)
                     : side == 'd' ? inkAt(g, i, 15)
                     : side == 'l' ? inkAt(g, 0, i)
                                   : inkAt(g, 7, i);
    bits |= std::uint32_t{ink} << i;
  }
  return bits;
}

TEST(Glyphs, FrameLinesMeetAcrossCells) {
  // Where the straight pieces leave their cells: every piece must leave at the same places.
  const std::uint32_t vertical[3] = {0, edge(codePageGlyphs[0xB3], 'u'),
                                     edge(codePageGlyphs[0xBA], 'u')};
  const std::uint32_t horizontal[3] = {0, edge(codePageGlyphs[0xC4], 'l'),
                                       edge(codePageGlyphs[0xCD], 'l')};
  ASSERT_NE(vertical[1], 0u);
  ASSERT_NE(horizontal[1], 0u);
  ASSERT_NE(vertical[2], vertical[1]);
  ASSERT_NE(horizontal[2], horizontal[1]);
  for (const auto& [code, udlr] : framePieces) {
    const Glyph& g = codePageGlyphs[code];
    for (int i = 0; i < 4; ++i) {
      const char side = "udlr"[i];
      const int kind = udlr[static_cast<std::size_t>(i)] - '0';
      EXPECT_EQ(edge(g, side), i < 2 ? vertical[kind] : horizontal[kind])
          << "byte " << std::hex << int{code} << " side " << side;
    }
  }
}

}  // namespace
}  // namespace korvela

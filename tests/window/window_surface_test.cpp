// The raster onto a window surface: placement by whole multiples, only the rectangles asked for
// drawn, clipping to a window smaller than the raster, and surfaces of another pixel format.
#include "platform/window/window_surface.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace korvela {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The deleter travels with the pointer, so each surface is freed when its test ends, also when an
// ASSERT returns early.
SurfacePtr surface(int w, int h, Uint32 format = SDL_PIXELFORMAT_RGB888) {
  return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), &SDL_FreeSurface};
}

// Gives the pixel as 0xRRGGBB whatever the surface's format, so results compare directly with
// raster values. Rows are stepped by pitch, since a surface row may be padded.
std::uint32_t pixelAt(SDL_Surface& s, int x, int y) {
  Uint8 r, g, b;
  const auto* row = static_cast<std::uint8_t*>(s.pixels) + y * s.pitch;
  std::uint32_t value = 0;
  std::memcpy(&value, row + x * s.format->BytesPerPixel, s.format->BytesPerPixel);
  SDL_GetRGB(value, s.format, &r, &g, &b);
  return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

// A raster where every pixel tells where it is.
std::vector<std::uint32_t> patterned() {
  std::vector<std::uint32_t> p(std::size_t{rasterWidth} * rasterHeight);
  // Red steps by 7 a column and green by 1 a row, both modulo 256, so a picture shifted by less
  // than 256 pixels either way shows a wrong colour.
  for (int y = 0; y < rasterHeight; ++y) {
    for (int x = 0; x < rasterWidth; ++x)
      p[static_cast<std::size_t>(y * rasterWidth + x)] =
          static_cast<std::uint32_t>((x * 7) & 0xFF) << 16 |
          static_cast<std::uint32_t>(y & 0xFF) << 8 | static_cast<std::uint32_t>((x + y) & 0xFF);
  }
  return p;
}

TEST(WindowSurface, PlacedByTheLargestWholeMultipleCentred) {
  // The tighter side sets the scale: 1279x799 is one pixel short of doubling and stays at 1, and
  // 3000x800 stops at 2 for its height. A window too small keeps scale 1 and gets negative
  // offsets, (600 - 640) / 2 = -20.
  struct Case {
    int w, h;
    Placement expected;
  } cases[] = {
      {640, 400, {1, 0, 0}},     {1279, 799, {1, 319, 199}},  {1280, 800, {2, 0, 0}},
      {1500, 900, {2, 110, 50}}, {1920, 1080, {2, 320, 140}}, {2560, 1440, {3, 320, 120}},
      {3000, 800, {2, 860, 0}},  {600, 300, {1, -20, -50}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(placeRaster(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(WindowSurface, DrawsOnlyTheRectanglesScaled) {
  const auto pixels = patterned();
  auto s = surface(1500, 900);
  // A background unlike black shows whether drawRaster touched anything outside the cell.
  SDL_FillRect(s.get(), nullptr, 0x123456);
  const Placement at = placeRaster(1500, 900);
  const RasterRect cell{8, 16, 8, 16};
  const auto touched = drawRaster(*s, at, pixels, std::span(&cell, 1));
  // Must stop the test here on failure, since touched[0] is read next.
  ASSERT_EQ(touched.size(), 1u);
  EXPECT_EQ(touched[0].x, 110 + 16);
  EXPECT_EQ(touched[0].y, 50 + 32);
  EXPECT_EQ(touched[0].w, 16);
  EXPECT_EQ(touched[0].h, 32);
  for (int y = 0; y < 900; ++y) {
    for (int x = 0; x < 1500; ++x) {
      // The cell at (8, 16) doubled and moved by (110, 50): x from 126 to 141, y from 82 to 113.
      const bool inside = x >= 126 && x < 142 && y >= 82 && y < 114;
      const auto want =
          inside ? pixels[static_cast<std::size_t>((y - 50) / 2 * rasterWidth + (x - 110) / 2)]
                 : 0x123456u;
      // ASSERT ends at the first wrong pixel instead of reporting up to 1,350,000 of them.
      ASSERT_EQ(pixelAt(*s, x, y), want) << x << "," << y;
    }
  }
}

TEST(WindowSurface, WholeRasterOnBlackClippedOrConverted) {
  const auto pixels = patterned();
  // A window smaller than the raster shows its middle, nothing drawn outside the surface.
  auto small = surface(600, 300);
  drawWholeRaster(*small, placeRaster(600, 300), pixels);
  // Offsets of -20 and -50 put raster pixel (20, 50) in the surface's top left corner; the points
  // are the four corners and the middle.
  for (const auto& [x, y] : {std::pair{0, 0}, {599, 0}, {0, 299}, {599, 299}, {300, 150}})
    EXPECT_EQ(pixelAt(*small, x, y),
              pixels[static_cast<std::size_t>((y + 50) * rasterWidth + x + 20)]);
  // Another pixel format: the same colours, and black around.
  auto other = surface(1280 + 10, 800 + 6, SDL_PIXELFORMAT_ABGR8888);
  // Scale 2 leaves margins of 5 columns and 3 rows on each side.
  drawWholeRaster(*other, placeRaster(1290, 806), pixels);
  EXPECT_EQ(pixelAt(*other, 0, 0), 0u);
  EXPECT_EQ(pixelAt(*other, 1289, 805), 0u);
  // (5, 3) and (6, 4) fall in the same doubled pixel, raster (0, 0); (1284, 802) is the last one
  // drawn, raster (639, 399).
  for (const auto& [x, y] : {std::pair{5, 3}, {6, 4}, {700, 401}, {1284, 802}})
    EXPECT_EQ(pixelAt(*other, x, y),
              pixels[static_cast<std::size_t>((y - 3) / 2 * rasterWidth + (x - 5) / 2)]);
}

}  // namespace
}  // namespace korvela

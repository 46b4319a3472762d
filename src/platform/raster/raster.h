// The text mode and the graphics surface as pixels: what the window shows and what the pictures
// and golden images are made of. Knows nothing of SDL.
//
// The image is 640 by 400 pixels of 32 bits, 0x00RRGGBB, row after row with no padding (what an
// XRGB8888 surface holds): 80 by 25 cells of 8 by 16 pixels, or the 320 by 200 surface doubled.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/raster/blink.h"
#include "platform/terminal.h"

namespace korvela {

inline constexpr int rasterWidth = 640;
inline constexpr int rasterHeight = 400;
inline constexpr int glyphWidth = 8;
inline constexpr int glyphHeight = 16;

// The 16 text-mode colours by PC colour number.
inline constexpr std::array<std::uint32_t, 16> textColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
// The four colours of the graphics surface.
inline constexpr std::array<std::uint32_t, 4> graphicsColours = {0x000000, 0x55FFFF, 0xFF55FF,
                                                                 0xFFFFFF};

// The whole frame into `pixels` (at least rasterWidth * rasterHeight).
void rasterizeFrame(const Frame& frame, BlinkPhase phase, std::span<std::uint32_t> pixels);

// A rectangle of the image, in pixels.
struct RasterRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(RasterRect, RasterRect) = default;
};

// What the image holds now, kept by whoever owns the pixels so that the next frame redraws only
// what changed. Empty until the first update: that one draws everything.
struct RasterShown {
  std::optional<ScreenPage> text;  // set while text is shown
  CursorView cursor;
  std::optional<GraphicsPixels> graphics;  // set while the surface is shown
  BlinkPhase phase;
};

// Brings `pixels` (which hold `shown`) up to `frame` in `phase`, redrawing only the cells that
// differ (a changed cursor or blink phase redraws the cells it touches); updates `shown`.
// Returns the rectangles redrawn, in order from the top: one per run of adjacent changed cell
// rows (pixel rows on the surface), spanning the changed columns of that run; nothing when the
// image is already right.
std::vector<RasterRect> updateRaster(RasterShown& shown, const Frame& frame, BlinkPhase phase,
                                     std::span<std::uint32_t> pixels);

}  // namespace korvela

// The 640 by 400 raster shown on a window surface of any size: scaled by the largest whole
// multiple that fits, centred, on black.
#pragma once

#include <SDL_surface.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/raster/raster.h"

namespace korvela {

struct Placement {
  int scale = 1;
  int x = 0;  // where the raster's top left lands; negative in a window smaller than it
  int y = 0;
  friend bool operator==(Placement, Placement) = default;
};

Placement placeRaster(int width, int height);

// Draws the rectangles of `pixels` (rasterWidth by rasterHeight, 0x00RRGGBB) onto the surface
// as placed, and returns the surface rectangles touched (clipped to it).
std::vector<SDL_Rect> drawRaster(SDL_Surface& surface, const Placement& at,
                                 std::span<const std::uint32_t> pixels,
                                 std::span<const RasterRect> rects);
// All of the surface black, then the whole raster.
void drawWholeRaster(SDL_Surface& surface, const Placement& at,
                     std::span<const std::uint32_t> pixels);

}  // namespace korvela

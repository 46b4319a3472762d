/*
 * Fits the raster to a surface and copies its pixels there by the CPU. A placement computed for
 * the surface's size is handed to the drawing functions, which lock the surface once, then clip,
 * scale and, where the format differs, convert each rectangle line by line. The placement must
 * match the surface's present size, or the picture lands off centre.
 */
#include "platform/window/window_surface.h"

#include <SDL_pixels.h>

#include <algorithm>

namespace korvela {

Placement placeRaster(int width, int height) {
  Placement p;
  // The tighter side decides: 1920 by 1080 gives min(3, 2) = 2, so x is 320 and y is 140. A
  // surface too small gives 0, raised to 1 because drawRect divides by the scale.
  p.scale = std::max(1, std::min(width / rasterWidth, height / rasterHeight));
  p.x = (width - rasterWidth * p.scale) / 2;
  p.y = (height - rasterHeight * p.scale) / 2;
  return p;
}

namespace {

class SurfaceLock {
 public:
  explicit SurfaceLock(SDL_Surface& s) : surface_(s) {
    if (SDL_MUSTLOCK(&surface_)) SDL_LockSurface(&surface_);
  }
  ~SurfaceLock() {
    if (SDL_MUSTLOCK(&surface_)) SDL_UnlockSurface(&surface_);
  }
  SurfaceLock(const SurfaceLock&) = delete;
  SurfaceLock& operator=(const SurfaceLock&) = delete;

 private:
  SDL_Surface& surface_;
};

// One rectangle of the raster, scaled, into the surface (locked), clipped to it.
SDL_Rect drawRect(SDL_Surface& surface, const Placement& at, std::span<const std::uint32_t> pixels,
                  RasterRect r, std::vector<std::uint32_t>& line) {
  const int s = at.scale;
  const int left = std::max(0, at.x + r.x * s);
  const int right = std::min(surface.w, at.x + (r.x + r.width) * s);
  const int top = std::max(0, at.y + r.y * s);
  const int bottom = std::min(surface.h, at.y + (r.y + r.height) * s);
  // Wholly clipped away: the zero width tells drawRaster to leave it out.
  if (left >= right || top >= bottom) return {0, 0, 0, 0};
  const bool direct = surface.format->format == SDL_PIXELFORMAT_RGB888;
  line.resize(static_cast<std::size_t>(right - left));
  auto* base = static_cast<std::uint8_t*>(surface.pixels);
  for (int dy = top; dy < bottom; ++dy) {
    const int row = (dy - at.y) / s;
    // A row repeated by the scale is the same line again.
    if (dy == top || (dy - at.y) % s == 0) {
      const std::uint32_t* source = pixels.data() + static_cast<std::size_t>(row) * rasterWidth;
      for (int dx = left; dx < right; ++dx)
        line[static_cast<std::size_t>(dx - left)] = source[(dx - at.x) / s];
    }
    // The pitch is in bytes and may exceed the visible width, so lines are stepped by it.
    auto* target = base + static_cast<std::size_t>(dy) * static_cast<std::size_t>(surface.pitch) +
                   static_cast<std::size_t>(left) * surface.format->BytesPerPixel;
    if (direct) {
      std::copy(line.begin(), line.end(), reinterpret_cast<std::uint32_t*>(target));
    } else {
      SDL_ConvertPixels(right - left, 1, SDL_PIXELFORMAT_RGB888, line.data(), (right - left) * 4,
                        surface.format->format, target, surface.pitch);
    }
  }
  return {left, top, right - left, bottom - top};
}

}  // namespace

std::vector<SDL_Rect> drawRaster(SDL_Surface& surface, const Placement& at,
                                 std::span<const std::uint32_t> pixels,
                                 std::span<const RasterRect> rects) {
  std::vector<SDL_Rect> touched;
  std::vector<std::uint32_t> line;
  SurfaceLock lock(surface);
  for (const auto& r : rects) {
    const auto done = drawRect(surface, at, pixels, r, line);
    if (done.w > 0) touched.push_back(done);
  }
  return touched;
}

void drawWholeRaster(SDL_Surface& surface, const Placement& at,
                     std::span<const std::uint32_t> pixels) {
  // The fill must come first, since it would erase the raster.
  SDL_FillRect(&surface, nullptr, SDL_MapRGB(surface.format, 0, 0, 0));
  const RasterRect all{0, 0, rasterWidth, rasterHeight};
  drawRaster(surface, at, pixels, std::span(&all, 1));
}

}  // namespace korvela

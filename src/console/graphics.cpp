/*
 * Puts a zero-filled surface into the shared console state and draws lines straight into its
 * pixels; setGraphicsMode has to run first, since drawLine raises a failure while no surface
 * exists.
 */
#include "console/graphics.h"

#include <cstdlib>

#include "console/console_state.h"
#include "console/failure.h"
#include "console/numbers.h"

namespace korvela {

void setGraphicsMode() {
  auto& s = detail::state();
  s.graphics = std::make_unique<GraphicsSurface>();
  s.graphics->fill(0);
}

void drawLine(double x1, double y1, double x2, double y2, int colour) {
  if (colour < 0 || colour > 3) raiseFailure(error::argumentOutOfRange);
  auto& g = detail::state().graphics;
  if (!g) raiseFailure(error::argumentOutOfRange);  // no surface in text mode
  int x = toInteger(x1), y = toInteger(y1);
  const int xEnd = toInteger(x2), yEnd = toInteger(y2);
  // Bresenham: every step moves one pixel along the major axis.
  const int dx = std::abs(xEnd - x), dy = -std::abs(yEnd - y);
  const int sx = x < xEnd ? 1 : -1, sy = y < yEnd ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    if (x >= 0 && y >= 0 && x < graphicsWidth && y < graphicsHeight)
      (*g)[static_cast<std::size_t>(y * graphicsWidth + x)] = static_cast<std::uint8_t>(colour);
    // Tested after plotting, so two equal end points still give one pixel.
    if (x == xEnd && y == yEnd) break;
    // dy is held negative, so err balances both axes: (0,0) to (3,1) starts with err 2 and plots
    // (0,0), (1,0), (2,1), (3,1).
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

}  // namespace korvela

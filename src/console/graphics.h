// The graphics mode: a 320 by 200 surface of four colours, used for the farewell picture.
#pragma once

#include <array>
#include <cstdint>

#include "platform/terminal.h"

namespace korvela {

inline constexpr int graphicsWidth = 320;
inline constexpr int graphicsHeight = 200;

// One byte a pixel, colour 0-3 (0 black, 1 cyan, 2 magenta, 3 white), row after row.
using GraphicsSurface = GraphicsPixels;

void setGraphicsMode();
// A solid line between two points, each coordinate rounded to a pixel (halves to even); pixels
// off the surface are not drawn.
void drawLine(double x1, double y1, double x2, double y2, int colour);

}  // namespace korvela

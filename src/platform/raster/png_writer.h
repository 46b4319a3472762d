// PNG files of raster images: indexed colour when the image holds at most 256 colours (the
// text mode has 16), with the fewest bits a pixel that the palette allows; true colour else.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace korvela {

// Pixels 0x00RRGGBB, or 0xAARRGGBB with `withAlpha` (then always true colour with alpha), row
// after row. The file's bytes.
std::string encodePng(std::span<const std::uint32_t> pixels, int width, int height,
                      bool withAlpha = false);

}  // namespace korvela

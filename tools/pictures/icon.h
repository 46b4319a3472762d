// The program's icon: a raster image shrunk into a square, on transparent bands above and below.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace korvela {

// `size` by `size` pixels 0xAARRGGBB of a rasterWidth by rasterHeight image, each the average of
// the pixels it covers.
std::vector<std::uint32_t> squareIcon(std::span<const std::uint32_t> raster, int size);

}  // namespace korvela

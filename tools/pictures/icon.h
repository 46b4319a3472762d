// The program's icon: the middle square of one of its screens, shrunk.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace korvela {

// `size` by `size` opaque pixels 0xAARRGGBB of the rasterHeight-wide square in the middle of a
// rasterWidth by rasterHeight image, each the average of the pixels it covers.
std::vector<std::uint32_t> squareIcon(std::span<const std::uint32_t> raster, int size);

}  // namespace korvela

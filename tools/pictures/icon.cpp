#include "pictures/icon.h"

#include <stdexcept>

#include "platform/raster/raster.h"

namespace korvela {

std::vector<std::uint32_t> squareIcon(std::span<const std::uint32_t> raster, int size) {
  if (size < 1 || size > rasterHeight) throw std::invalid_argument("icon size");
  if (raster.size() < std::size_t{rasterWidth} * rasterHeight)
    throw std::invalid_argument("raster image too small");
  // The square holds the whole height: on the result screen, its title box, the bars and the
  // table, which still read as the program at 48 pixels where the whole screen does not.
  constexpr int side = rasterHeight, left = (rasterWidth - side) / 2;
  std::vector<std::uint32_t> icon(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    const int y0 = y * side / size, y1 = (y + 1) * side / size;
    for (int x = 0; x < size; ++x) {
      const int x0 = left + x * side / size, x1 = left + (x + 1) * side / size;
      std::uint64_t r = 0, g = 0, b = 0, n = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint32_t p = raster[static_cast<std::size_t>(sy * rasterWidth + sx)];
          r += p >> 16 & 0xFF;
          g += p >> 8 & 0xFF;
          b += p & 0xFF;
          ++n;
        }
      const auto mean = [n](std::uint64_t sum) {
        return static_cast<std::uint32_t>((sum + n / 2) / n);
      };
      icon[static_cast<std::size_t>(y * size + x)] =
          0xFF000000u | mean(r) << 16 | mean(g) << 8 | mean(b);
    }
  }
  return icon;
}

}  // namespace korvela

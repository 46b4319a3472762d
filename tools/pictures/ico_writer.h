// Windows icon files (.ico): several square sizes of one picture in one file, the small ones as
// 32-bit bitmaps with alpha (what every Windows reads), 256 pixels as PNG (what Windows wants
// at that size, and a quarter of the bytes).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace korvela {

struct IconImage {
  int size = 0;                       // width and height, 1 to 256 pixels
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row after row from the top
};

// The file's bytes, the images in the order given.
std::string encodeIco(std::span<const IconImage> images);

}  // namespace korvela

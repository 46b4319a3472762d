// Reads back the PNG files the picture tool writes (indexed colour of 1 to 8 bits, or 8-bit
// RGB and RGBA; every filter type; no interlace), for comparing golden images pixel by pixel.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace korvela::testing {

// Pixels run row by row from the top left, so x, y is at y * width + x.
struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, 0xAARRGGBB for RGBA
};

// Collects the chunks first, then inflates the image data in one go and undoes the filters row by
// row. Each failed check gives nullopt, so a caller never gets a partly decoded image.
inline std::optional<PngImage> decodePng(const std::string& file) {
  // A plain char may be signed; without the cast a byte such as 0x89 would turn negative and spoil
  // the numbers be32 puts together.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(file[i]); };
  const auto be32 = [&](std::size_t i) {
    return std::uint32_t{byte(i)} << 24 | byte(i + 1) << 16 | byte(i + 2) << 8 | byte(i + 3);
  };
  if (file.size() < 8 || file.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
  PngImage image;
  int depth = 0, type = -1;
  std::vector<std::uint32_t> palette;
  std::string compressed;
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const std::size_t length = be32(at);
    // The 12 bytes are the length, the name and the closing CRC, which is stepped over without
    // being compared.
    if (at + 12 + length > file.size()) return std::nullopt;
    const std::string name = file.substr(at + 4, 4);
    const std::size_t data = at + 8;
    if (name == "IHDR") {
      image.width = static_cast<int>(be32(data));
      image.height = static_cast<int>(be32(data + 4));
      depth = byte(data + 8);
      type = byte(data + 9);
      if (byte(data + 12) != 0) return std::nullopt;  // interlaced
    } else if (name == "PLTE") {
      for (std::size_t i = 0; i + 3 <= length; i += 3)
        palette.push_back(std::uint32_t{byte(data + i)} << 16 | byte(data + i + 1) << 8 |
                          byte(data + i + 2));
    } else if (name == "IDAT") {
      // The data chunks are pieces of one zlib stream, cut at arbitrary places, so they must be
      // joined in file order before inflating.
      compressed += file.substr(data, length);
    } else if (name == "IEND") {
      break;
    }
    at += 12 + length;
  }
  // The type is still -1 if no header came, which ends up as 0 channels and is refused like the
  // unsupported types.
  const int channels = type == 3 ? 1 : type == 2 ? 3 : type == 6 ? 4 : 0;
  if (channels == 0 || (type != 3 && depth != 8) || image.width <= 0 || image.height <= 0)
    return std::nullopt;
  const auto width = static_cast<std::size_t>(image.width);
  // Rounds up to whole bytes: 10 pixels of 1 bit take 2 bytes. In raw, each row has one more byte
  // in front, its filter number.
  const std::size_t rowBytes = (width * channels * depth + 7) / 8;
  // The filters look back one whole pixel, or one byte where several pixels share a byte.
  const std::size_t pixelBytes = std::max<std::size_t>(1, channels * depth / 8);
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(image.height) * (rowBytes + 1));
  uLongf size = raw.size();
  if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()),
                 compressed.size()) != Z_OK ||
      size != raw.size())
    return std::nullopt;

  std::vector<std::uint8_t> previous(rowBytes, 0), row(rowBytes);
  image.pixels.resize(width * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* in = raw.data() + static_cast<std::size_t>(y) * (rowBytes + 1);
    const int filter = in[0];
    for (std::size_t i = 0; i < rowBytes; ++i) {
      // The left neighbour comes from the row being rebuilt, so bytes must be restored from left
      // to right. Neighbours outside the image count as 0.
      const int a = i >= pixelBytes ? row[i - pixelBytes] : 0;
      const int b = previous[i];
      const int c = i >= pixelBytes ? previous[i - pixelBytes] : 0;
      int predicted = 0;
      switch (filter) {
        case 0:
          predicted = 0;
          break;
        case 1:
          predicted = a;
          break;
        case 2:
          predicted = b;
          break;
        case 3:
          predicted = (a + b) / 2;
          break;
        // Takes the neighbour closest to a + b - c, with ties going to a, then b. For a = 10, b =
        // 30, c = 12 the estimate is 28 and the distances are 18, 2 and 16, so b is used.
        case 4: {
          const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        default:
          return std::nullopt;
      }
      // The sum wraps at 256, as the filters require: 200 + 100 gives 44.
      row[i] = static_cast<std::uint8_t>(in[1 + i] + predicted);
    }
    for (std::size_t x = 0; x < width; ++x) {
      std::uint32_t& out = image.pixels[static_cast<std::size_t>(y) * width + x];
      if (type == 3) {
        // The leftmost pixel is in the high bits. At depth 4, x = 2 starts at bit 8 and reads the
        // upper half of byte 1, x = 3 the lower half.
        const std::size_t bit = x * static_cast<std::size_t>(depth);
        const unsigned index = row[bit / 8] >> (8 - depth - bit % 8) & ((1u << depth) - 1);
        if (index >= palette.size()) return std::nullopt;
        out = palette[index];
      } else {
        const std::uint8_t* p = row.data() + x * channels;
        out = std::uint32_t{p[0]} << 16 | p[1] << 8 | p[2];
        if (type == 6) out |= std::uint32_t{p[3]} << 24;
      }
    }
    previous = row;
  }
  return image;
}

}  // namespace korvela::testing

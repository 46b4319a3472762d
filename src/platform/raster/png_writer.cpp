/*
 * Encodes the raster in one pass: it checks the size, gathers a palette, picks bit depth and
 * colour type from it, packs the rows into one buffer, then compresses that and wraps each part in
 * a chunk. The choice of indexed, depth and channels shapes both the row packing and the header,
 * so the two must change together. A bad size or a zlib failure leaves as an exception.
 */
#include "platform/raster/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

namespace korvela {

namespace {

void put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out += static_cast<char>((v >> shift) & 0xFF);
}

// The length counts the data alone while the checksum covers type and data, so those two are
// joined first. `type` must point at four characters.
void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  put32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                              static_cast<uInt>(body.size()))));
}

std::string deflated(const std::vector<std::uint8_t>& raw) {
  // compressBound gives the worst case; compress2 then overwrites `size` with the bytes really
  // used, and the resize cuts the rest.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, raw.data(),
                static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("PNG compression failed");
  out.resize(size);
  return out;
}

}  // namespace

std::string encodePng(std::span<const std::uint32_t> pixels, int width, int height,
                      bool withAlpha) {
  if (width <= 0 || height <= 0 ||
      pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    throw std::invalid_argument("PNG image size");
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);

  // The palette in order of first appearance, so that the same image gives the same file.
  std::map<std::uint32_t, std::uint8_t> index;
  std::vector<std::uint32_t> palette;
  // Stops at a 257th colour, which is enough to rule out indexing. That colour's number wraps to 0
  // in the byte, but the map is not read once `indexed` is false.
  if (!withAlpha)
    for (std::size_t i = 0; i < count && palette.size() <= 256; ++i)
      if (index.emplace(pixels[i] & 0xFFFFFF, static_cast<std::uint8_t>(palette.size())).second)
        palette.push_back(pixels[i] & 0xFFFFFF);
  const bool indexed = !withAlpha && palette.size() <= 256;
  const int depth = !indexed               ? 8
                    : palette.size() <= 2  ? 1
                    : palette.size() <= 4  ? 2
                    : palette.size() <= 16 ? 4
                                           : 8;
  const int channels = indexed ? 1 : withAlpha ? 4 : 3;

  // Each row: filter type 0, then the samples.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * channels * depth + 7) / 8;
  // One byte more per row for the filter type. The zero fill supplies that type and also the clear
  // bits that the |= below builds on.
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(height) * (rowBytes + 1), 0);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = raw.data() + static_cast<std::size_t>(y) * (rowBytes + 1) + 1;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
      if (indexed) {
        const unsigned bit = static_cast<unsigned>(x * depth);
        // Pixels fill a byte from its high bits down. At depth 4, x = 3 starts at bit 12: byte 1,
        // shift 8 - 4 - 4 = 0, the low half.
        row[bit / 8] |= static_cast<std::uint8_t>(index[p & 0xFFFFFF] << (8 - depth - bit % 8));
        continue;
      }
      std::uint8_t* sample = row + static_cast<std::size_t>(x) * channels;
      sample[0] = static_cast<std::uint8_t>(p >> 16);
      sample[1] = static_cast<std::uint8_t>(p >> 8);
      sample[2] = static_cast<std::uint8_t>(p);
      if (withAlpha) sample[3] = static_cast<std::uint8_t>(p >> 24);
    }
  }

  std::string header;
  put32(header, static_cast<std::uint32_t>(width));
  put32(header, static_cast<std::uint32_t>(height));
  header += static_cast<char>(depth);
  header += static_cast<char>(indexed ? 3 : withAlpha ? 6 : 2);
  header += std::string(3, '\0');  // deflate, adaptive filtering, no interlace

  // The literal has no zero byte inside, so the string keeps the whole signature.
  std::string out = "\x89PNG\r\n\x1a\n";
  // PNG fixes this order: IHDR first, the palette before the image data, IEND last.
  chunk(out, "IHDR", header);
  if (indexed) {
    std::string colours;
    for (std::uint32_t c : palette) {
      colours += static_cast<char>(c >> 16);
      colours += static_cast<char>(c >> 8);
      colours += static_cast<char>(c);
    }
    chunk(out, "PLTE", colours);
  }
  chunk(out, "IDAT", deflated(raw));
  chunk(out, "IEND", "");
  return out;
}

}  // namespace korvela

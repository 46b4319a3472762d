#include "pictures/ico_writer.h"

#include <stdexcept>

#include "platform/raster/png_writer.h"

namespace korvela {

namespace {

void putLe16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8 & 0xFF);
}

void putLe32(std::string& out, std::uint32_t value) {
  putLe16(out, value & 0xFFFF);
  putLe16(out, value >> 16);
}

// A DIB as an icon holds it: the header's height counts the colour rows and the mask's rows
// together; rows from the bottom up; the 1-bit mask after the colours all clear, since the
// alpha says what shows.
std::string iconBitmap(const IconImage& image) {
  const int size = image.size;
  const int maskRowBytes = (size + 31) / 32 * 4;
  std::string out;
  putLe32(out, 40);
  putLe32(out, static_cast<std::uint32_t>(size));
  putLe32(out, static_cast<std::uint32_t>(2 * size));
  putLe16(out, 1);   // planes
  putLe16(out, 32);  // bits a pixel
  putLe32(out, 0);   // no compression
  putLe32(out, static_cast<std::uint32_t>(size * size * 4 + size * maskRowBytes));
  for (int i = 0; i < 4; ++i)
    putLe32(out, 0);  // resolution, palette
  for (int y = size - 1; y >= 0; --y)
    for (int x = 0; x < size; ++x)
      putLe32(out, image.pixels[static_cast<std::size_t>(y * size + x)]);
  out.append(static_cast<std::size_t>(size * maskRowBytes), '\0');
  return out;
}

}  // namespace

std::string encodeIco(std::span<const IconImage> images) {
  if (images.empty() || images.size() > 0xFFFF) throw std::invalid_argument("icon image count");
  std::vector<std::string> bodies;
  for (const auto& image : images) {
    if (image.size < 1 || image.size > 256 ||
        image.pixels.size() != static_cast<std::size_t>(image.size) * image.size)
      throw std::invalid_argument("icon image size");
    bodies.push_back(image.size == 256 ? encodePng(image.pixels, 256, 256, true)
                                       : iconBitmap(image));
  }
  std::string out;
  putLe16(out, 0);
  putLe16(out, 1);  // an icon, not a cursor
  putLe16(out, static_cast<unsigned>(images.size()));
  std::size_t offset = 6 + 16 * images.size();
  for (std::size_t i = 0; i < images.size(); ++i) {
    const unsigned side = static_cast<unsigned>(images[i].size) & 0xFF;  // 256 is written 0
    out += static_cast<char>(side);
    out += static_cast<char>(side);
    out += '\0';  // no palette
    out += '\0';
    putLe16(out, 1);
    putLe16(out, 32);
    putLe32(out, static_cast<std::uint32_t>(bodies[i].size()));
    putLe32(out, static_cast<std::uint32_t>(offset));
    offset += bodies[i].size();
  }
  for (const auto& body : bodies)
    out += body;
  return out;
}

}  // namespace korvela

// The Windows icon file: its directory, the bitmaps as Windows reads them, the PNG of 256 pixels.
#include "pictures/ico_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/png_reader.h"

namespace korvela {
namespace {

// The casts keep a byte of 0x80 or more from widening to a negative number where char is signed;
// bytes 00 01 give 256.
unsigned le16(const std::string& b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}
std::uint32_t le32(const std::string& b, std::size_t at) {
  return le16(b, at) | std::uint32_t{le16(b, at + 2)} << 16;
}

// A picture whose every pixel is different: where it lands shows any turn or flip.
IconImage numbered(int size) {
  IconImage image{size, {}};
  // The product wraps at 32 bits and the shift, which binds before the OR, leaves 24 of them, so
  // the alpha byte stays 0xFF in each pixel.
  for (int i = 0; i < size * size; ++i)
    image.pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(i) * 2654435761u >> 8);
  return image;
}

TEST(Ico, DirectoryBitmapsAndPngAreWhereTheyShouldBe) {
  const std::vector<IconImage> images{numbered(16), numbered(24), numbered(256)};
  const std::string file = encodeIco(images);
  // Six bytes of header and three entries of 16 make 54; stopping here keeps the directory reads
  // below inside the string.
  ASSERT_GE(file.size(), 6u + 3 * 16);
  EXPECT_EQ(le16(file, 0), 0u);
  EXPECT_EQ(le16(file, 2), 1u);  // an icon
  ASSERT_EQ(le16(file, 4), 3u);
  // Images must follow the directory without gaps or overlap: the first begins at byte 54, each
  // next one where the last ended.
  std::size_t expectedOffset = 6 + 3 * 16;
  for (std::size_t i = 0; i < images.size(); ++i) {
    const std::size_t entry = 6 + 16 * i;
    const int size = images[i].size;
    SCOPED_TRACE(size);
    EXPECT_EQ(static_cast<std::uint8_t>(file[entry]), size & 0xFF);  // 256 is 0
    EXPECT_EQ(static_cast<std::uint8_t>(file[entry + 1]), size & 0xFF);
    EXPECT_EQ(le16(file, entry + 4), 1u);
    EXPECT_EQ(le16(file, entry + 6), 32u);
    const std::uint32_t length = le32(file, entry + 8), offset = le32(file, entry + 12);
    ASSERT_EQ(offset, expectedOffset);
    ASSERT_LE(offset + length, file.size());
    expectedOffset += length;
    const std::string body = file.substr(offset, length);
    if (size == 256) {
      const auto png = testing::decodePng(body);
      ASSERT_TRUE(png);
      EXPECT_EQ(png->width, 256);
      EXPECT_EQ(png->pixels, images[i].pixels);
      continue;
    }
    // BITMAPINFOHEADER: the height counts the colours and the mask; 32 bits, uncompressed.
    const std::size_t maskRow = 4, pixels = static_cast<std::size_t>(size) * size;
    // A mask row has one bit per pixel, padded to four bytes. The body for 16 pixels is thus 40 +
    // 1024 + 64 = 1128 bytes.
    ASSERT_EQ(body.size(), 40 + 4 * pixels + maskRow * size);
    EXPECT_EQ(le32(body, 0), 40u);
    EXPECT_EQ(le32(body, 4), static_cast<std::uint32_t>(size));
    EXPECT_EQ(le32(body, 8), static_cast<std::uint32_t>(2 * size));
    EXPECT_EQ(le16(body, 12), 1u);
    EXPECT_EQ(le16(body, 14), 32u);
    EXPECT_EQ(le32(body, 16), 0u);
    // Rows from the bottom up, each pixel BGRA, that is 0xAARRGGBB little-endian.
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        ASSERT_EQ(le32(body, 40 + 4 * static_cast<std::size_t>((size - 1 - y) * size + x)),
                  images[i].pixels[static_cast<std::size_t>(y * size + x)])
            << x << "," << y;
    // A set mask bit would mark a transparent pixel; these pixels are all opaque, so the mask must
    // hold nothing but zeros.
    EXPECT_EQ(body.find_first_not_of('\0', 40 + 4 * pixels), std::string::npos) << "mask";
  }
  EXPECT_EQ(expectedOffset, file.size());
}

TEST(Ico, RefusesWhatIsNoIcon) {
  EXPECT_THROW(encodeIco({}), std::invalid_argument);
  std::vector<IconImage> wrongCount{numbered(16)};
  wrongCount[0].pixels.pop_back();
  EXPECT_THROW(encodeIco(wrongCount), std::invalid_argument);
  // The pixel count fits the size here, so what is refused is the size itself, one past the 256
  // accepted above.
  std::vector<IconImage> large{IconImage{257, std::vector<std::uint32_t>(257 * 257)}};
  EXPECT_THROW(encodeIco(large), std::invalid_argument);
}

}  // namespace
}  // namespace korvela

// The raster against images a person checked, and the PNG files those images are kept in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "pictures/icon.h"
#include "pictures/journeys.h"
#include "platform/raster/png_writer.h"
#include "platform/raster/raster.h"
#include "support/png_reader.h"

namespace korvela {
namespace {

namespace fs = std::filesystem;
using testing::decodePng;

std::string fileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

const fs::path helpFile = fs::path(KORVELA_RUN_DIR) / "kor_help.dat";

// The golden images, made by `make_pictures` and looked at before they were kept.
class Golden : public ::testing::TestWithParam<JourneyInfo> {};

TEST_P(Golden, TheJourneyEndsOnTheImageAPersonChecked) {
  const auto& [journey, name] = GetParam();
  const auto golden =
      decodePng(fileBytes(fs::path(KORVELA_GOLDEN_DIR) / (std::string(name) + ".png")));
  ASSERT_TRUE(golden.has_value()) << name << ".png missing or unreadable";
  ASSERT_EQ(golden->width, rasterWidth);
  ASSERT_EQ(golden->height, rasterHeight);
  const auto pixels = playJourney(journey, helpFile);

  std::size_t differing = 0, first = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i)
    if (pixels[i] != golden->pixels[i] && differing++ == 0) first = i;
  if (differing != 0) {
    // What the raster drew now, to look at beside the golden image.
    const fs::path drawn = fs::path(KORVELA_BINARY_DIR) / (std::string(name) + "-drawn.png");
    std::ofstream(drawn, std::ios::binary) << encodePng(pixels, rasterWidth, rasterHeight);
    ADD_FAILURE() << differing << " pixels differ, the first at " << first % rasterWidth << ","
                  << first / rasterWidth << "; drawn now: " << drawn.string();
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, Golden, ::testing::Values(journeys[0], journeys[1], journeys[4]),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Png, ImagesComeBackPixelForPixel) {
  struct Case {
    int width, height, colours;
    bool withAlpha;
  };
  // Palettes of 1, 2, 4 and 8 bits (rows ending inside a byte), true colour, with alpha.
  const Case cases[] = {{3, 2, 2, false},  {5, 3, 3, false},     {7, 4, 16, false},
                        {9, 9, 17, false}, {20, 20, 400, false}, {6, 5, 30, true}};
  for (const auto& c : cases) {
    std::vector<std::uint32_t> pixels;
    for (int i = 0; i < c.width * c.height; ++i) {
      const auto k = static_cast<std::uint32_t>(i * 7 % c.colours);
      pixels.push_back(c.withAlpha ? k * 0x08040201u : k * 0x010203u & 0xFFFFFF);
    }
    const auto back = decodePng(encodePng(pixels, c.width, c.height, c.withAlpha));
    ASSERT_TRUE(back.has_value()) << c.colours;
    EXPECT_EQ(back->width, c.width);
    EXPECT_EQ(back->height, c.height);
    EXPECT_EQ(back->pixels, pixels) << c.colours << " colours";
  }
  const std::vector<std::uint32_t> one(4, 0xAA5500);
  EXPECT_THROW(encodePng(one, 3, 2), std::invalid_argument);
}

TEST(Icon, TheMiddleSquareOfTheScreenShrinksWithEveryPixelAveraged) {
  // Blue, with the 120 columns on either side of the middle square white (they must not show),
  // and a red top row of cells: 16 of the square's 400 pixel rows.
  std::vector<std::uint32_t> raster(rasterWidth * rasterHeight, 0x0000AA);
  for (int y = 0; y < rasterHeight; ++y)
    for (int x = 0; x < rasterWidth; ++x) {
      const bool outside = x < 120 || x >= 520;
      if (outside)
        raster[static_cast<std::size_t>(y * rasterWidth + x)] = 0xFFFFFF;
      else if (y < glyphHeight)
        raster[static_cast<std::size_t>(y * rasterWidth + x)] = 0xAA0000;
    }
  for (int size : {48, 256}) {
    const auto icon = squareIcon(raster, size);
    ASSERT_EQ(icon.size(), static_cast<std::size_t>(size * size));
    for (int x = 0; x < size; ++x) {
      EXPECT_EQ(icon[static_cast<std::size_t>(x)], 0xFFAA0000u) << size << ": top row, " << x;
      EXPECT_EQ(icon[static_cast<std::size_t>((size - 1) * size + x)], 0xFF0000AAu)
          << size << ": bottom row, " << x;
    }
  }
  // Where the red ends: at 48 pixels row 1 covers source rows 8-15 (all red) and row 2 rows
  // 16-24 (all blue); at 256 pixels row 10 covers rows 15 and 16, one of each.
  EXPECT_EQ(squareIcon(raster, 48)[1 * 48], 0xFFAA0000u);
  EXPECT_EQ(squareIcon(raster, 48)[2 * 48], 0xFF0000AAu);
  EXPECT_EQ(squareIcon(raster, 256)[10 * 256], 0xFF550055u);
}

}  // namespace
}  // namespace korvela

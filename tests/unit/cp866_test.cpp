/*
 * Checks the code page 866 conversions both ways: literals and glyphs to bytes, bytes to glyphs
 * and UTF-8 text, and the UTF-8 decoder that must refuse malformed input.
 */
#include "platform/cp866.h"

#include <gtest/gtest.h>

namespace korvela {
namespace {

TEST(Cp866, LiteralsHoldCodePageBytes) {
  // A Latin "p" inside a Russian word stays Latin.
  EXPECT_EQ("Суммаpная"_cp, std::string_view("\x91\xe3\xac\xac\xa0p\xad\xa0\xef"));
  EXPECT_EQ("╔═╗║╚╝█"_cp, std::string_view("\xc9\xcd\xbb\xba\xc8\xbc\xdb"));
  EXPECT_EQ("Ёё№■"_cp, std::string_view("\xf0\xf1\xfc\xfe"));
  EXPECT_EQ("←→↑↓"_cp, std::string_view("\x1b\x1a\x18\x19"));
}

TEST(Cp866, EveryByteRoundTripsThroughItsGlyph) {
  // Two bytes sharing a glyph would fail here, since the lookup can give back only one of them;
  // byte 0 is left out.
  for (int b = 1; b < 256; ++b) {
    const auto glyph = cp866Glyphs[static_cast<std::size_t>(b)];
    ASSERT_EQ(cp866Byte(glyph), std::optional<std::uint8_t>(static_cast<std::uint8_t>(b))) << b;
  }
  EXPECT_EQ(cp866Byte(U'€'), std::nullopt);
}

TEST(Cp866, Utf8DecodingRefusesMalformedSequences) {
  struct Case {
    std::string_view bytes;
    std::optional<char32_t> first;
  };
  const Case cases[] = {
      {"\xd0\x90", U'А'},
      {"a", U'a'},
      {"\xd0", std::nullopt},
      {"\xd0"
       "a",
       std::nullopt},
      {"\xc0\x80", std::nullopt},      // overlong
      {"\xed\xa0\x80", std::nullopt},  // surrogate
      {"\xff", std::nullopt},
  };
  for (const auto& c : cases) {
    std::size_t i = 0;
    EXPECT_EQ(decodeUtf8(c.bytes, i), c.first) << c.bytes;
    // The position must move on even after a refusal, or a caller looping over the bytes would
    // never end.
    EXPECT_GT(i, 0u);
  }
}

TEST(Cp866, TextShowsAsUtf8) {
  EXPECT_EQ(cp866ToUtf8("Когда"_cp), "Когда");
  EXPECT_EQ(cp866ToUtf8("\r\n"), "\r\n");
}

}  // namespace
}  // namespace korvela

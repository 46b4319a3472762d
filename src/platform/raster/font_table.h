// The 8x16 glyphs of the text mode, one per code-page byte: 16 rows from the top, the leftmost
// pixel in the highest bit.
#pragma once

#include <array>
#include <cstdint>

namespace korvela {

using Glyph = std::array<std::uint8_t, 16>;

extern const std::array<Glyph, 256> codePageGlyphs;

}  // namespace korvela

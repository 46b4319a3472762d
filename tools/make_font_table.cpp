// Makes the raster's 8x16 glyph table, in code-page order, from a PSF console font with a
// Unicode table (Debian's console-setup-linux FullCyrSlav-VGA16.psf.gz). Each byte takes the
// glyph of the character it shows as on the terminal, so both backends show the same text.
// A byte whose character the font lacks stops the tool.
//
//   make_font_table FONT.psf[.gz] OUTPUT.cpp
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp866.h"

namespace {

[[noreturn]] void fail(const std::string& why) {
  std::cerr << "make_font_table: " << why << "\n";
  std::exit(1);
}

std::vector<std::uint8_t> readGzip(const char* path) {
  gzFile file = gzopen(path, "rb");  // reads a plain file as it is
  if (!file) fail(std::string(path) + ": cannot be read");
  std::vector<std::uint8_t> data;
  std::array<std::uint8_t, 65536> buffer;
  int n;
  while ((n = gzread(file, buffer.data(), buffer.size())) > 0)
    data.insert(data.end(), buffer.begin(), buffer.begin() + n);
  const bool failed = n < 0;
  gzclose(file);
  if (failed) fail(std::string(path) + ": not a readable gzip file");
  return data;
}

struct Font {
  std::vector<std::array<std::uint8_t, 16>> glyphs;
  std::map<char32_t, std::size_t> glyphOf;  // Unicode character to glyph index
};

std::uint32_t le32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

// PSF version 1: 2-byte magic, mode, height; 256 or 512 glyphs of one byte a row; the Unicode
// table holds for each glyph 16-bit characters up to 0xFFFF, with sequences after 0xFFFE.
Font readPsf1(const std::vector<std::uint8_t>& d) {
  if (d.size() < 4 || d[3] != 16) fail("not an 8x16 font");
  const std::size_t count = d[2] & 1 ? 512 : 256;
  if (!(d[2] & 2)) fail("the font has no Unicode table");
  std::size_t at = 4;
  if (d.size() < at + count * 16) fail("the font is cut short");
  Font font;
  for (std::size_t g = 0; g < count; ++g, at += 16) {
    std::array<std::uint8_t, 16> rows;
    std::copy(d.begin() + static_cast<long>(at), d.begin() + static_cast<long>(at + 16),
              rows.begin());
    font.glyphs.push_back(rows);
  }
  for (std::size_t g = 0; g < count; ++g) {
    bool inSequence = false;
    for (;;) {
      if (at + 2 > d.size()) fail("the Unicode table is cut short");
      const char32_t c = d[at] | d[at + 1] << 8;
      at += 2;
      if (c == 0xFFFF) break;
      if (c == 0xFFFE) inSequence = true;
      if (!inSequence) font.glyphOf.emplace(c, g);
    }
  }
  return font;
}

// PSF version 2: a 32-byte header; the Unicode table in UTF-8, 0xFF ends a glyph's entry and
// 0xFE starts its sequences.
Font readPsf2(const std::vector<std::uint8_t>& d) {
  if (d.size() < 32) fail("the font is cut short");
  const std::uint32_t headerSize = le32(d, 8), flags = le32(d, 12), count = le32(d, 16),
                      bytesPerGlyph = le32(d, 20), height = le32(d, 24), width = le32(d, 28);
  if (width != 8 || height != 16 || bytesPerGlyph != 16) fail("not an 8x16 font");
  if (!(flags & 1)) fail("the font has no Unicode table");
  std::size_t at = headerSize;
  if (d.size() < at + std::size_t{count} * 16) fail("the font is cut short");
  Font font;
  for (std::uint32_t g = 0; g < count; ++g, at += 16) {
    std::array<std::uint8_t, 16> rows;
    std::copy(d.begin() + static_cast<long>(at), d.begin() + static_cast<long>(at + 16),
              rows.begin());
    font.glyphs.push_back(rows);
  }
  const std::string_view table(reinterpret_cast<const char*>(d.data()) + at, d.size() - at);
  std::size_t i = 0;
  for (std::uint32_t g = 0; g < count; ++g) {
    bool inSequence = false;
    for (;;) {
      if (i >= table.size()) fail("the Unicode table is cut short");
      const auto b = static_cast<std::uint8_t>(table[i]);
      if (b == 0xFF) {
        ++i;
        break;
      }
      if (b == 0xFE) {
        inSequence = true;
        ++i;
        continue;
      }
      const auto c = korvela::decodeUtf8(table, i);
      if (!c) fail("malformed UTF-8 in the Unicode table");
      if (!inSequence) font.glyphOf.emplace(*c, g);
    }
  }
  return font;
}

// Characters the font holds under a neighbour of the same shape: the pointers of bytes 0x10 and
// 0x11 are drawn as the triangles.
constexpr std::pair<char32_t, char32_t> alternates[] = {{U'\u25BA', U'\u25B6'},
                                                        {U'\u25C4', U'\u25C0'}};

const std::array<std::uint8_t, 16>* glyphFor(const Font& font, char32_t c) {
  auto found = font.glyphOf.find(c);
  for (const auto& [wanted, instead] : alternates)
    if (found == font.glyphOf.end() && c == wanted) found = font.glyphOf.find(instead);
  return found == font.glyphOf.end() ? nullptr : &font.glyphs[found->second];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_font_table FONT.psf[.gz] OUTPUT.cpp\n";
    return 2;
  }
  const auto data = readGzip(argv[1]);
  const bool psf1 = data.size() >= 2 && data[0] == 0x36 && data[1] == 0x04;
  const bool psf2 =
      data.size() >= 4 && data[0] == 0x72 && data[1] == 0xB5 && data[2] == 0x4A && data[3] == 0x86;
  if (!psf1 && !psf2) fail(std::string(argv[1]) + ": not a PSF font");
  const Font font = psf1 ? readPsf1(data) : readPsf2(data);

  std::string out;
  out +=
      "// Generated by tools/make_font_table.cpp from FullCyrSlav-VGA16.psf.gz (Debian's\n"
      "// console-setup-linux; see font_notice.txt). Do not edit: regenerate with\n"
      "// `cmake --build --preset debug --target update_font_table`.\n"
      "#include \"platform/raster/font_table.h\"\n\nnamespace korvela {\n\n// clang-format off\n"
      "const std::array<Glyph, 256> codePageGlyphs = {{\n";
  char line[160];
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t c = korvela::cp866Glyphs[static_cast<std::size_t>(byte)];
    std::array<std::uint8_t, 16> rows{};  // 0x00 shows as a blank
    if (byte != 0) {
      const auto* glyph = glyphFor(font, c);
      if (!glyph) {
        std::snprintf(line, sizeof line, "the font has no glyph for byte 0x%02X (U+%04X)", byte,
                      static_cast<unsigned>(c));
        fail(line);
      }
      rows = *glyph;
    }
    out += "    {";
    for (int r = 0; r < 16; ++r) {
      std::snprintf(line, sizeof line, "0x%02X%s", rows[static_cast<std::size_t>(r)],
                    r < 15 ? ", " : "");
      out += line;
    }
    std::snprintf(line, sizeof line, "},  // %02X U+%04X\n", byte, static_cast<unsigned>(c));
    out += line;
  }
  out += "}};\n// clang-format on\n\n}  // namespace korvela\n";

  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file << out;
  if (!file.flush()) fail(std::string(argv[2]) + ": cannot be written");
}

// Code page 866: the one character set of the system. Texts are held as CP866 bytes; the
// terminal shows each byte as its Unicode glyph.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvela {

// The glyph each byte shows as. 0x00 shows as a blank, 0x01-0x1F as the PC text-mode symbols.
inline constexpr std::array<char32_t, 256> cp866Glyphs = [] {
  std::array<char32_t, 256> t{};
  constexpr char32_t low[32] = {
      U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
      U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
      U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
      U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};
  for (int i = 0; i < 32; ++i)
    t[i] = low[i];
  for (int i = 0x20; i < 0x7F; ++i)
    t[i] = static_cast<char32_t>(i);
  t[0x7F] = U'\u2302';
  for (int i = 0; i < 48; ++i)
    t[0x80 + i] = static_cast<char32_t>(0x410 + i);  // А..я up to п
  constexpr char32_t box[48] = {
      U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
      U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
      U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
      U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
      U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
      U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580'};
  for (int i = 0; i < 48; ++i)
    t[0xB0 + i] = box[i];
  for (int i = 0; i < 16; ++i)
    t[0xE0 + i] = static_cast<char32_t>(0x440 + i);  // р..я
  constexpr char32_t high[16] = {U'\u0401', U'\u0451', U'\u0404', U'\u0454', U'\u0407', U'\u0457',
                                 U'\u040E', U'\u045E', U'\u00B0', U'\u2219', U'\u00B7', U'\u221A',
                                 U'\u2116', U'\u00A4', U'\u25A0', U'\u00A0'};
  for (int i = 0; i < 16; ++i)
    t[0xF0 + i] = high[i];
  return t;
}();

// The CP866 byte of a Unicode character: control codes and ASCII as themselves, every glyph of
// the table by its position. Nothing for a character the code page lacks.
constexpr std::optional<std::uint8_t> cp866Byte(char32_t c) {
  if (c < 0x80) return static_cast<std::uint8_t>(c);
  for (int i = 1; i < 256; ++i) {
    if (i == 0x20) i = 0x7F;  // 0x20-0x7E are ASCII, already answered
    if (cp866Glyphs[i] == c) return static_cast<std::uint8_t>(i);
  }
  return std::nullopt;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Nothing for a malformed sequence.
constexpr std::optional<char32_t> decodeUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  const int extra = b0 < 0x80         ? 0
                    : (b0 >> 5) == 6  ? 1
                    : (b0 >> 4) == 14 ? 2
                    : (b0 >> 3) == 30 ? 3
                                      : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return std::nullopt;
  }
  char32_t c = extra == 0 ? b0 : (b0 & (0x3F >> extra));
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return std::nullopt;
    }
    c = (c << 6) | (b & 0x3F);
  }
  constexpr char32_t smallest[4] = {0, 0x80, 0x800, 0x10000};
  if (c < smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    i += static_cast<std::size_t>(extra) + 1;
    return std::nullopt;  // overlong form or not a character
  }
  i += static_cast<std::size_t>(extra) + 1;
  return c;
}

std::string cp866ToUtf8(std::string_view bytes);
void appendUtf8(std::string& out, char32_t c);

namespace detail {
template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  constexpr Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i)
      text[i] = s[i];
  }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

template <Utf8Literal S>
consteval std::size_t cp866Length() {
  std::size_t n = 0;
  for (std::size_t i = 0; i < S.view().size(); ++n) {
    if (!decodeUtf8(S.view(), i)) throw "malformed UTF-8 in a CP866 literal";
  }
  return n;
}

template <Utf8Literal S>
struct Cp866Literal {
  static constexpr std::array<char, cp866Length<S>() + 1> bytes = [] {
    std::array<char, cp866Length<S>() + 1> out{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < S.view().size();) {
      const auto b = cp866Byte(*decodeUtf8(S.view(), i));
      if (!b) throw "character without a CP866 code in a literal";
      out[n++] = static_cast<char>(*b);
    }
    return out;
  }();
};
}  // namespace detail

// "Когда"_cp: the text as CP866 bytes, converted at compile time; a character the code page
// lacks does not compile.
template <detail::Utf8Literal S>
consteval std::string_view operator""_cp() {
  return {detail::Cp866Literal<S>::bytes.data(), detail::Cp866Literal<S>::bytes.size() - 1};
}

}  // namespace korvela

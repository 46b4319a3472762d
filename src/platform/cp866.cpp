#include "platform/cp866.h"

namespace korvela {

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string cp866ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char b : bytes) {
    const auto code = static_cast<unsigned char>(b);
    // Control codes stay control codes in running text; only the screen shows their symbols.
    appendUtf8(out, code < 0x20 ? static_cast<char32_t>(code) : cp866Glyphs[code]);
  }
  return out;
}

}  // namespace korvela

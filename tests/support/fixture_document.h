// An expected document of tests/fixtures/, kept readable in UTF-8 with plain line ends, as the
// program writes it: CP866 with CR LF.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/cp866.h"

namespace korvela::testing {

inline std::string fixtureDocument(const char* name) {
  std::ifstream in(std::string(KORVELA_SOURCE_DIR "/tests/fixtures/") + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  std::string bytes;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = decodeUtf8(text, i);
    if (*c == U'\n') {
      bytes += "\r\n";
      continue;
    }
    bytes += static_cast<char>(cp866Byte(*c).value());
  }
  return bytes;
}

}  // namespace korvela::testing

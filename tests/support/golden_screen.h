// Whole screens held against golden text files (tests/fixtures/screens/NAME.txt), so a test
// says a screen once instead of rebuilding its layout. A file has the 25 rows of the page, each
// as its 80 glyphs in UTF-8 (each byte as the screen shows it, 0x00 as ␀ so that it is told
// from a blank), a tab and its 80 attribute bytes in hexadecimal.
//
// With KORVELA_UPDATE_SCREENS=1 in the environment (the target update_golden_screens) a test
// rewrites its file from what it drew instead of comparing, and says so; never otherwise.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/cp866.h"
#include "support/page_text.h"

namespace korvela::testing {

// The page in the files' form.
inline std::string goldenScreenText(const ScreenPage& page) {
  std::string s;
  for (int r = 1; r <= screenRows; ++r) {
    for (int c = 1; c <= screenColumns; ++c) {
      const auto code = codeAt(page, r, c);
      appendUtf8(s, code == 0 ? U'\u2400' : cp866Glyphs[static_cast<std::size_t>(code)]);
    }
    s += '\t';
    for (int c = 1; c <= screenColumns; ++c) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", attributeAt(page, r, c));
      s += hex;
    }
    s += '\n';
  }
  return s;
}

inline std::filesystem::path goldenScreenPath(std::string_view name) {
  return std::filesystem::path(KORVELA_SOURCE_DIR) / "tests" / "fixtures" / "screens" /
         (std::string(name) + ".txt");
}

// Whether `page` is the golden screen `name`; when not, the rows that differ and the screen as
// drawn now.
inline ::testing::AssertionResult isGoldenScreen(const ScreenPage& page, std::string_view name) {
  namespace fs = std::filesystem;
  const fs::path path = goldenScreenPath(name);
  const std::string drawn = goldenScreenText(page);
  const char* update = std::getenv("KORVELA_UPDATE_SCREENS");
  if (update != nullptr && std::string_view(update) == "1") {
    // Beside the file first, then over it: never a half-written golden screen.
    const fs::path fresh = fs::path(path).concat(".new");
    {
      std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
      out << drawn;
      if (!out.flush()) return ::testing::AssertionFailure() << "cannot write " << fresh.string();
    }
    fs::rename(fresh, path);
    std::printf("golden screen rewritten: %s\n", path.string().c_str());
    return ::testing::AssertionSuccess();
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return ::testing::AssertionFailure() << "no golden screen " << path.string();
  const std::string kept{std::istreambuf_iterator<char>(in), {}};
  if (kept == drawn) return ::testing::AssertionSuccess();

  auto failure = ::testing::AssertionFailure();
  failure << "the screen differs from " << path.string() << ":\n";
  std::size_t k = 0, d = 0;
  for (int r = 1; r <= screenRows; ++r) {
    const auto keptEnd = kept.find('\n', k), drawnEnd = drawn.find('\n', d);
    const std::string keptRow = kept.substr(k, keptEnd - k);
    const std::string drawnRow = drawn.substr(d, drawnEnd - d);
    if (keptRow != drawnRow)
      failure << "row " << r << " kept:  " << keptRow << "\nrow " << r << " drawn: " << drawnRow
              << "\n";
    k = keptEnd == std::string::npos ? kept.size() : keptEnd + 1;
    d = drawnEnd + 1;
  }
  return failure << "the screen as drawn now:\n"
                 << drawn
                 << "(after a change made on purpose: cmake --build --preset debug --target "
                    "update_golden_screens, and look at the diff)";
}

}  // namespace korvela::testing

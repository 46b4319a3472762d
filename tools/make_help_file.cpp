// Builds the help file from its readable source: each UTF-8 line of exactly 69 characters
// becomes 69 CP866 bytes and CR LF, one 71-byte record. Any line that would not make a clean
// record stops the build, so a damaged help text never ships.
//
//   make_help_file SOURCE.txt OUTPUT.dat [LINES]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "console/cp866.h"

namespace {

constexpr std::size_t lineLength = 69;

[[noreturn]] void fail(const std::string& source, std::size_t line, const std::string& why) {
  std::cerr << source << ":" << line << ": " << why << "\n";
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: make_help_file SOURCE.txt OUTPUT.dat [LINES]\n";
    return 2;
  }
  const std::string source = argv[1];
  std::ifstream in(source, std::ios::binary);
  if (!in) fail(source, 0, "cannot be read");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!text.empty() && text.back() != '\n') fail(source, 0, "the last line has no line end");

  std::string records;
  std::size_t lines = 0;
  for (std::size_t start = 0; start < text.size();) {
    ++lines;
    std::size_t end = text.find('\n', start);
    const std::size_t next = end + 1;
    if (end > start && text[end - 1] == '\r') --end;  // a checkout with CR LF line ends
    const std::string_view line(text.data() + start, end - start);
    std::size_t characters = 0;
    for (std::size_t i = 0; i < line.size(); ++characters) {
      const auto c = korvela::decodeUtf8(line, i);
      if (!c) fail(source, lines, "malformed UTF-8");
      const auto byte = korvela::cp866Byte(*c);
      if (!byte) fail(source, lines, "a character code page 866 does not have");
      // Control codes would not show on the screen and would shift the rest of the line.
      if (*byte < 0x20 || *byte == 0x7F) fail(source, lines, "a control character");
      records += static_cast<char>(*byte);
    }
    if (characters != lineLength)
      fail(source, lines, std::to_string(characters) + " characters instead of 69");
    records += "\r\n";
    start = next;
  }
  if (argc == 4 && lines != std::strtoul(argv[3], nullptr, 10))
    fail(source, lines, std::to_string(lines) + " lines instead of " + argv[3]);

  const std::string output = argv[2];
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out << records;
  out.close();
  if (!out) {
    std::remove(output.c_str());
    fail(output, 0, "cannot be written");
  }
  return 0;
}

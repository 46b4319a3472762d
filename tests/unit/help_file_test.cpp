// The shipped help file: its layout, and that it is exactly its readable source in CP866.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/cp866.h"

namespace korvela {
namespace {

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string& shippedFile() {
  static const std::string file = contents(KORVELA_SOURCE_DIR "/data/kor_help.dat");
  return file;
}

// Bytes 1..69 of record n (from 1).
std::string lineText(int n) {
  return shippedFile().substr(static_cast<std::size_t>(n - 1) * 71, 69);
}

TEST(HelpFile, RecordsOfSixtyNineCharactersAndALineEnd) {
  const auto& shipped = shippedFile();
  ASSERT_EQ(shipped.size(), 242u * 71u);
  for (std::size_t r = 0; r < 242; ++r) {
    const auto record = std::string_view(shipped).substr(r * 71, 71);
    for (std::size_t i = 0; i < 69; ++i) {
      const auto b = static_cast<unsigned char>(record[i]);
      ASSERT_TRUE(b >= 0x20 && b != 0x7F) << "record " << r + 1 << ", byte " << i + 1;
    }
    ASSERT_EQ(record.substr(69), "\r\n") << "record " << r + 1;
  }
}

TEST(HelpFile, IsItsUtf8SourceInCp866) {
  const auto& shipped = shippedFile();
  const std::string source = contents(KORVELA_SOURCE_DIR "/data/kor_help.txt");
  std::string converted;
  int line = 1;
  for (std::size_t i = 0; i < source.size();) {
    const auto c = decodeUtf8(source, i);
    ASSERT_TRUE(c) << "line " << line;
    if (*c == U'\n') {
      converted += "\r\n";
      ++line;
      continue;
    }
    const auto b = cp866Byte(*c);
    ASSERT_TRUE(b) << "line " << line << ": U+" << std::hex << static_cast<unsigned>(*c);
    converted += static_cast<char>(*b);
  }
  EXPECT_EQ(converted, shipped);
  // The build puts the same file where the program runs.
  EXPECT_EQ(contents(KORVELA_RUN_DIR "/kor_help.dat"), shipped);
}

// Each screen's topic tells its bounds and ends with the reminder to check the figures.
TEST(HelpFile, TopicsStateTheirBoundsAndTheReminder) {
  struct Topic {
    int first;
    int last;
    std::vector<std::string_view> phrases;
  };
  const Topic topics[] = {
      {1, 45, {"от 1 до 36 часов"_cp, "F10 - выход из программы"_cp}},
      {46, 90, {"от 2 до 12 капельниц"_cp, "часы x 60 / число капельниц"_cp}},
      {91, 136, {"от 10 до 9999.9 мл"_cp, "объем (мл) / время (мин) x 20"_cp}},
      {137, 194, {"F9"_cp, "F5"_cp, "Влево"_cp, "Вправо"_cp, "PgUp"_cp, "Esc, F10"_cp}},
      {195, 242, {"F4"_cp, "F6"_cp, "F9"_cp, "kor_bed_.tmp"_cp, "8:05"_cp, "24 часов"_cp}},
  };
  for (const auto& t : topics) {
    std::string text;
    for (int n = t.first; n <= t.last; ++n)
      text += lineText(n) + ' ';
    for (auto phrase : t.phrases)
      EXPECT_NE(text.find(phrase), std::string::npos) << t.first << ": " << cp866ToUtf8(phrase);
    EXPECT_NE(text.find("ВНИМАНИЕ!"_cp), std::string::npos) << t.first;
    EXPECT_NE(text.find("обязаны"_cp), std::string::npos) << t.first;
  }
}

}  // namespace
}  // namespace korvela

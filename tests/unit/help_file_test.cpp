// The shipped help file: its layout, and that it is exactly its readable source in CP866.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "accessories/help_topics.h"
#include "platform/cp866.h"

namespace korvela {
namespace {

// Binary mode keeps each CR LF pair as stored. A file that can't be opened is reported as a
// failure, but the caller still gets an empty string.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Read once, on first use, then shared by the tests, so views into it stay valid.
const std::string& shippedFile() {
  static const std::string file = contents(KORVELA_SOURCE_DIR "/data/kor_help.dat");
  return file;
}

// Bytes 1..69 of record n (from 1).
std::string lineText(int n) {
  // Record 2 starts at byte 71, for example. n must be at least 1: for 0 the offset wraps to a
  // huge value and substr throws.
  return shippedFile().substr(static_cast<std::size_t>(n - 1) * 71, 69);
}

TEST(HelpFile, RecordsOfSixtyNineCharactersAndALineEnd) {
  const auto& shipped = shippedFile();
  const auto records = static_cast<std::size_t>(bedsideHelp.lastRecord);  // the last topic's end
  // Fatal, because the slicing below relies on whole records: 69 bytes of text plus CR and LF.
  ASSERT_EQ(shipped.size(), records * 71u);
  for (std::size_t r = 0; r < records; ++r) {
    const auto record = std::string_view(shipped).substr(r * 71, 71);
    for (std::size_t i = 0; i < 69; ++i) {
      // Without the cast, a CP866 letter (0x80 and up) would be negative where char is signed, and
      // fail the check below.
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
  // No increment here: decodeUtf8 moves i past the character it reads.
  for (std::size_t i = 0; i < source.size();) {
    if (source[i] == '@' && (i == 0 || source[i - 1] == '\n')) {  // a topic mark, no record
      i = source.find('\n', i) + 1;
      ++line;
      continue;
    }
    const auto c = decodeUtf8(source, i);
    ASSERT_TRUE(c) << "line " << line;
    // No padding is added, so a source line must itself hold all 69 characters, trailing spaces
    // included, to give a 71-byte record.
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

TEST(HelpFile, TheKeptTopicsAreThoseOfTheMarks) {
  // Compared byte for byte, so even a change of spacing in the kept header fails.
  EXPECT_EQ(contents(KORVELA_SOURCE_DIR "/src/accessories/help_topics.h"),
            contents(KORVELA_BUILT_HELP_TOPICS))
      << "build the target update_help_file";
}

// Each screen's topic tells its bounds and ends with the reminder to check the figures.
TEST(HelpFile, TopicsStateTheirBoundsAndTheReminder) {
  struct Topic {
    HelpTopic records;
    std::vector<std::string_view> phrases;
  };
  const Topic topics[] = {
      {hoursHelp, {"от 1 до 36 часов"_cp, "F10 - выход из программы"_cp}},
      {dripCountHelp, {"от 2 до 12 капельниц"_cp, "часы x 60 / число капельниц"_cp}},
      {volumeHelp, {"от 10 до 9999.9 мл"_cp, "объем (мл) / время (мин) x 20"_cp}},
      {resultHelp, {"F9"_cp, "F5"_cp, "Влево"_cp, "Вправо"_cp, "PgUp"_cp, "Esc, F10"_cp}},
      {bedsideHelp,
       {"F4"_cp, "F6"_cp, "F9"_cp, "kor_bed_.tmp"_cp, "8:05"_cp, "24 часов"_cp, "F7"_cp, "F8"_cp,
        "25 %"_cp, "+1, +2 или +3"_cp, "PgDn, PgUp"_cp}},
  };
  for (const auto& t : topics) {
    std::string text;
    // lastRecord is inclusive. Records keep their padding, so a phrase with single spaces is found
    // across two records only if the first one's text fills all 69 bytes.
    for (int n = t.records.firstRecord; n <= t.records.lastRecord; ++n)
      text += lineText(n) + ' ';
    for (auto phrase : t.phrases)
      EXPECT_NE(text.find(phrase), std::string::npos)
          << t.records.firstRecord << ": " << cp866ToUtf8(phrase);
    EXPECT_NE(text.find("ВНИМАНИЕ!"_cp), std::string::npos) << t.records.firstRecord;
    EXPECT_NE(text.find("обязаны"_cp), std::string::npos) << t.records.firstRecord;
  }
}

}  // namespace
}  // namespace korvela

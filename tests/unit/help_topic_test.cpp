// A later topic (the bedside panel's) that an older help file in the current folder lacks: read
// from the installed copy, or nothing; the original topics as they are, however short the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "accessories/help_source.h"
#include "accessories/help_topics.h"
#include "console/files.h"
#include "support/temp_dir.h"

namespace korvela {
namespace {

constexpr int fileNumber = 2;
constexpr int recordLength = 71;

// The bedside panel's topic comes after the original ones.
constexpr int originalRecords = bedsideHelp.firstRecord - 1;
constexpr int bedsideRecords = bedsideHelp.lastRecord - bedsideHelp.firstRecord + 1;

std::string records(int count, char letter) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += std::string(69, letter) + "\r\n";
  return out;
}

class HelpTopicSource : public ::testing::Test {
 protected:
  void SetUp() override {
    closeAllFiles();  // whatever an earlier flow left open
    installed_ = installFolder_.path() / "kor_help.dat";
    std::ofstream(installed_, std::ios::binary)
        << records(originalRecords, 'I') << records(bedsideRecords, 'P');
    // An older copy here: the original topics only.
    std::ofstream("kor_help.dat", std::ios::binary) << records(originalRecords, 'O');
  }
  void TearDown() override { closeAllFiles(); }

  testing::TempDir installFolder_;
  testing::TempDir here_;
  std::filesystem::path installed_;
};

TEST_F(HelpTopicSource, ALaterTopicComesFromTheInstalledCopy) {
  const auto topic = readHelpTopic(fileNumber, recordLength, bedsideHelp.firstRecord,
                                   bedsideHelp.lastRecord, installed_.string());
  ASSERT_TRUE(topic);
  ASSERT_EQ(topic->size(), static_cast<std::size_t>(bedsideRecords));
  EXPECT_EQ(topic->front(), records(1, 'P'));
  EXPECT_EQ(topic->back(), records(1, 'P'));
  closeFile(fileNumber);  // left open for the viewer
}

TEST_F(HelpTopicSource, NeitherHasItOrAnOriginalTopicAsItIs) {
  std::filesystem::remove(installed_);
  EXPECT_FALSE(readHelpTopic(fileNumber, recordLength, bedsideHelp.firstRecord,
                             bedsideHelp.lastRecord, installed_.string()));
  closeFile(fileNumber);
  // An original topic of a file too short for it reads as the file gives it.
  std::ofstream("kor_help.dat", std::ios::binary | std::ios::trunc);
  const auto topic = readHelpTopic(fileNumber, recordLength, 1, 45, installed_.string());
  ASSERT_TRUE(topic);
  EXPECT_EQ(topic->front(), std::string(71, '\0'));
  closeFile(fileNumber);
}

}  // namespace
}  // namespace korvela

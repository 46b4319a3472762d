// Which help file the viewer opens: the current folder's, the installed copy, or a new empty one;
// and a later topic (the bedside panel's) that an older help file in the current folder lacks.
#include "accessories/help_source.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "accessories/help_topics.h"
#include "console/failure.h"
#include "console/files.h"
#include "support/temp_dir.h"

namespace korvela {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

constexpr int fileNumber = 2;
constexpr int recordLength = 71;

constexpr int originalRecords = lastOriginalHelpRecord;
constexpr int bedsideRecords = bedsideHelp.lastRecord - bedsideHelp.firstRecord + 1;

// `count` records of one letter.
std::string record(char letter, int count = 1) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += std::string(69, letter) + "\r\n";
  return out;
}

// The access mode of the descriptor this process holds on `path`, -1 when it holds none.
int accessModeOfOpen(const fs::path& path) {
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code e;
    if (fs::read_symlink(entry.path(), e) != path) continue;
    std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
    for (std::string key; info >> key;) {
      if (key != "flags:") continue;
      std::string octal;
      info >> octal;
      return static_cast<int>(std::stoul(octal, nullptr, 8)) & O_ACCMODE;
    }
  }
  return -1;
}

// The current folder is a fresh one; the installed copy lies in a folder of its own.
class HelpSource : public ::testing::Test {
 protected:
  void SetUp() override {
    closeAllFiles();  // whatever an earlier flow left open
    installed_ = installFolder_.path() / "kor_help.dat";
    std::ofstream(installed_, std::ios::binary) << record('I') << record('J');
  }
  // The installed copy with every topic; an older one here with the original topics only.
  void olderCopyHere() {
    std::ofstream(installed_, std::ios::binary | std::ios::trunc)
        << record('I', originalRecords) << record('P', bedsideRecords);
    std::ofstream("kor_help.dat", std::ios::binary) << record('O', originalRecords);
  }
  void TearDown() override { closeAllFiles(); }

  TempDir installFolder_;  // made first, so the current folder below is the test's
  TempDir here_;
  fs::path installed_;
};

TEST_F(HelpSource, TheCurrentFoldersFileComesFirst) {
  std::ofstream("kor_help.dat", std::ios::binary) << record('L');
  EXPECT_FALSE(openHelpFile(fileNumber, recordLength, installed_.string()));
  EXPECT_EQ(readRecord(fileNumber, 1), record('L'));
}

TEST_F(HelpSource, WithoutOneTheInstalledCopyIsOnlyReadAndNothingIsCreatedHere) {
  EXPECT_TRUE(openHelpFile(fileNumber, recordLength, installed_.string()));
  EXPECT_EQ(readRecord(fileNumber, 2), record('J'));
  EXPECT_EQ(accessModeOfOpen(installed_), O_RDONLY);
  EXPECT_TRUE(fs::is_empty(here_.path()));
  closeFile(fileNumber);
  EXPECT_EQ(testing::fileBytes(installed_), record('I') + record('J'));
}

TEST_F(HelpSource, WithNeitherAnEmptyFileIsCreatedHereAsBefore) {
  fs::remove(installed_);
  EXPECT_FALSE(openHelpFile(fileNumber, recordLength, installed_.string()));
  EXPECT_EQ(readRecord(fileNumber, 1), std::string(71, '\0'));
  EXPECT_TRUE(fs::exists("kor_help.dat"));
  EXPECT_EQ(fs::file_size("kor_help.dat"), 0u);
  EXPECT_FALSE(fs::exists(installed_));
}

// Whatever lies under the name here is this folder's help file, even when it cannot be read as
// one: it fails as it always has, and the installed copy does not stand in for it.
TEST_F(HelpSource, AnythingUnderTheNameHereIsNotPassedOver) {
  fs::create_directory("kor_help.dat");
  int failed = 0;
  try {
    openHelpFile(fileNumber, recordLength, installed_.string());
  } catch (const Failure& f) {
    failed = f.number();
  }
  int before = 0;
  try {
    openRecordFile("kor_help.dat", fileNumber, recordLength);
  } catch (const Failure& f) {
    before = f.number();
  }
  EXPECT_NE(failed, 0);
  EXPECT_EQ(failed, before);

  fs::remove("kor_help.dat");
  fs::create_symlink(here_.path() / "nowhere", "kor_help.dat");
  try {
    openHelpFile(fileNumber, recordLength, installed_.string());
  } catch (const Failure&) {
  }
  EXPECT_EQ(accessModeOfOpen(installed_), -1);
}

TEST_F(HelpSource, ALaterTopicComesFromTheInstalledCopy) {
  olderCopyHere();
  const auto topic = readHelpTopic(fileNumber, recordLength, bedsideHelp.firstRecord,
                                   bedsideHelp.lastRecord, installed_.string());
  ASSERT_TRUE(topic);
  ASSERT_EQ(topic->size(), static_cast<std::size_t>(bedsideRecords));
  EXPECT_EQ(topic->front(), record('P'));
  EXPECT_EQ(topic->back(), record('P'));
  closeFile(fileNumber);  // left open for the viewer
}

TEST_F(HelpSource, NeitherHasALaterTopicOrAnOriginalTopicAsItIs) {
  olderCopyHere();
  fs::remove(installed_);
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

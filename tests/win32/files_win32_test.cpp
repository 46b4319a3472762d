// The files layer in Windows' terms: wide-character paths, a file replaced by a rename, no
// reparse point written through, device names and folders refused as a folder is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "accessories/help_source.h"
#include "console/failure.h"
#include "console/files.h"
#include "console/replace_file.h"
#include "console/text_output.h"
#include "platform/program_folder.h"
#include "support/failure_of.h"
#include "support/temp_dir.h"

namespace korvela {
namespace {

namespace fs = std::filesystem;
using testing::fileBytes;

using testing::failureOf;

void put(const fs::path& name, std::string_view bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// Files of the folder, the private names of a replacement included.
int entriesIn(const fs::path& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder))
    ++n;
  return n;
}

TEST(FilesOnWindows, ReplacedWholeInAFolderWithACyrillicName) {
  testing::TempDir dir;
  const fs::path folder = dir.path() / u8"Документы";
  fs::create_directory(folder);
  fs::current_path(folder);
  replaceFile("kor_prn_.tmp", "first\r\n");
  replaceFile("kor_prn_.tmp", "second\r\n");
  EXPECT_EQ(fileBytes(folder / "kor_prn_.tmp"), "second\r\n");
  EXPECT_EQ(entriesIn(folder), 1);  // no private file left behind
  // A name in UTF-8 reaches the disk as the same characters.
  replaceFile(reinterpret_cast<const char*>(u8"отчет.txt"), "x");
  EXPECT_EQ(fileBytes(folder / u8"отчет.txt"), "x");
  fs::current_path(dir.path());
}

TEST(FilesOnWindows, DeviceNamesAndFoldersFailAsAFolderDoes) {
  testing::TempDir dir;
  fs::create_directory("kor_prn_.tmp");
  for (std::string_view name : {"CON", "nul", "PRN.txt", "com1", "LPT9.dat", "kor_prn_.tmp"}) {
    EXPECT_EQ(failureOf([&] { replaceFile(name, "x"); }), error::pathFileAccessError) << name;
    EXPECT_EQ(failureOf([&] { openTextFile(name, 1, TextFileMode::create); }),
              error::pathFileAccessError)
        << name;
  }
  // Not a device: a longer name that starts like one.
  replaceFile("console.txt", "x");
  EXPECT_EQ(fileBytes("console.txt"), "x");
  // A stream of a file is no file of the folder.
  EXPECT_EQ(failureOf([] { replaceFile("console.txt:hidden", "x"); }), error::badFileName);
  EXPECT_EQ(entriesIn(dir.path()), 2);
}

TEST(FilesOnWindows, ALinkWhereAFileBelongsIsRefusedNeverWrittenThrough) {
  testing::TempDir dir;
  put("target.txt", "kept");
  std::error_code e;
  fs::create_symlink(dir.path() / "target.txt", "kor_prn_.tmp", e);
  if (e) GTEST_SKIP() << "no symbolic links here: " << e.message();
  EXPECT_EQ(failureOf([] { replaceFile("kor_prn_.tmp", "x"); }), error::pathFileAccessError);
  EXPECT_EQ(failureOf([] { openTextFile("kor_prn_.tmp", 1, TextFileMode::append); }),
            error::pathFileAccessError);
  EXPECT_EQ(fileBytes("target.txt"), "kept");
  EXPECT_TRUE(fs::is_symlink("kor_prn_.tmp"));
}

// Appending and making the missing help file never open a name for writing (a link may not look
// like one here): the log is written anew, what it had and the new lines, and renamed over the
// name; the help file is made empty the same way. No private file stays.
TEST(FilesOnWindows, AppendedAndMadeByARenameOverTheName) {
  testing::TempDir dir;
  put("kor-!!!!.err", "old\r\n");
  openTextFile("kor-!!!!.err", 1, TextFileMode::append);
  writeText("new", OutputTarget{1});
  newLine(OutputTarget{1});
  EXPECT_EQ(fileBytes("kor-!!!!.err"), "old\r\n");  // on disk at the close
  closeFile(1);
  EXPECT_EQ(fileBytes("kor-!!!!.err"), "old\r\nnew\r\n");
  openTextFile("made.err", 1, TextFileMode::append);
  writeText("x", OutputTarget{1});
  closeAllFiles();
  EXPECT_EQ(fileBytes("made.err"), "x");
  openRecordFile("kor_help.dat", 2, 71);
  EXPECT_EQ(readRecord(2, 1), std::string(71, '\0'));
  closeFile(2);
  EXPECT_EQ(fileBytes("kor_help.dat"), "");
  EXPECT_EQ(entriesIn(dir.path()), 3);
  fs::create_directory("folder.err");
  EXPECT_EQ(failureOf([] { openTextFile("folder.err", 1, TextFileMode::append); }),
            error::pathFileAccessError);
  EXPECT_EQ(failureOf([] {
              openTextFile("missing/x.err", 1, TextFileMode::append);
              closeFile(1);
            }),
            error::pathNotFound);
}

TEST(FilesOnWindows, TheHelpFileBesideTheProgramIsOnlyRead) {
  testing::TempDir dir;
  const std::string installed = installedFile("kor_help.dat", "/not/used/on/windows");
  ASSERT_FALSE(installed.empty());
  EXPECT_EQ(fs::path(reinterpret_cast<const char8_t*>(installed.c_str())).filename(),
            "kor_help.dat");
  // A copy in a folder of its own, with a Cyrillic name, opened as the installed one.
  const fs::path folder = dir.path() / u8"Программа";
  fs::create_directory(folder);
  fs::current_path(folder);
  put("kor_help.dat", std::string(71 * 3, 'h'));
  const auto copy = (folder / "kor_help.dat").u8string();
  fs::current_path(dir.path());
  openHelpFile(2, 71, std::string_view(reinterpret_cast<const char*>(copy.data()), copy.size()));
  EXPECT_EQ(readRecord(2, 2), std::string(71, 'h'));
  closeFile(2);
  EXPECT_EQ(entriesIn(dir.path()), 1);  // nothing made in the current folder
  // With a copy in the current folder, that one is read.
  put("kor_help.dat", std::string(71, 'c'));
  openHelpFile(2, 71, std::string_view(reinterpret_cast<const char*>(copy.data()), copy.size()));
  EXPECT_EQ(readRecord(2, 1), std::string(71, 'c'));
  closeFile(2);
}

}  // namespace
}  // namespace korvela

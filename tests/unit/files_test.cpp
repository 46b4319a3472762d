#include "console/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "console/failure.h"
#include "console/program_end.h"
#include "console/replace_file.h"
#include "console/text_output.h"
#include "support/failure_of.h"

namespace korvela {
namespace {

namespace fs = std::filesystem;

// Every test runs in a fresh directory of its own, made current for the test.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "korvela-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::current_path(dir_);
  }
  void TearDown() override {
    try {
      closeAllFiles();
    } catch (const Failure&) {
    }
    fs::current_path(previous_);
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }

  static std::string contents(const fs::path& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void put(const fs::path& name, std::string_view bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }

  fs::path previous_;
  fs::path dir_;
};

using testing::failureOf;

constexpr OutputTarget file1{1};

TEST_F(Files, RecordsPastTheEndReadAsZeroBytes) {
  std::string text;
  for (int r = 0; r < 194; ++r)
    text += std::string(69, static_cast<char>('A' + r % 26)) + "\r\n";
  put("help.dat", text);
  openRecordFile("help.dat", 2, 71);
  EXPECT_EQ(readRecord(2, 1), text.substr(0, 71));
  EXPECT_EQ(readRecord(2, 194), text.substr(193 * 71, 71));
  EXPECT_EQ(readRecord(2, 200), std::string(71, '\0'));
  closeFile(2);
}

TEST_F(Files, RecordPartlyPastTheEndKeepsWhatIsThere) {
  put("short.dat", "abcde");
  openRecordFile("short.dat", 1, 4);
  EXPECT_EQ(readRecord(1, 2), std::string("e\0\0\0", 4));
  EXPECT_EQ(failureOf([] { readRecord(1, 0); }), error::badRecordNumber);
  EXPECT_EQ(failureOf([] { readRecord(1, -3); }), error::badRecordNumber);
}

TEST_F(Files, MissingRecordFileIsCreatedEmpty) {
  openRecordFile("kor_help.dat", 2, 71);
  EXPECT_TRUE(fs::exists("kor_help.dat"));
  EXPECT_EQ(fs::file_size("kor_help.dat"), 0u);
  EXPECT_EQ(readRecord(2, 1), std::string(71, '\0'));
  closeFile(2);
  EXPECT_EQ(fs::file_size("kor_help.dat"), 0u);
}

TEST_F(Files, ReadOnlyRecordFileStillReads) {
  put("ro.dat", "xyz");
  fs::permissions("ro.dat", fs::perms::owner_read);
  openRecordFile("ro.dat", 2, 3);
  EXPECT_EQ(readRecord(2, 1), "xyz");
}

TEST_F(Files, TextOutputBytes) {
  openTextFile("out.txt", 1, TextFileMode::create);
  writeText("Итого:", file1);
  writeNumber(std::int16_t{52}, file1);
  writeNumber(-0.05f, file1);
  newLine(file1);
  writePicture("###.#", 41.666668f, file1);
  writePicture("##", 123.0f, file1);
  newLine(file1);
  // No fit check and no wrapping: a long line goes out whole.
  writeText(std::string(100, 'x'), file1);
  closeFile(1);
  EXPECT_EQ(contents("out.txt"), "Итого: 52 -.05 \r\n 41.7%123\r\n" + std::string(100, 'x'));
}

TEST_F(Files, TabToMovesTheColumn) {
  openTextFile("tab.txt", 1, TextFileMode::create);
  writeText(std::string(34, 'a'), file1);  // the next character lands in column 35
  tabTo(30, file1);
  writeText("b", file1);
  tabTo(5, file1);  // column 31: past it again
  tabTo(5, file1);  // already there: nothing
  writeText("c", file1);
  newLine(file1);
  tabTo(1, file1);
  writeText("d", file1);
  closeFile(1);
  EXPECT_EQ(contents("tab.txt"), std::string(34, 'a') + "\r\n" + std::string(29, ' ') + "b\r\n" +
                                     std::string(4, ' ') + "c\r\nd");
}

TEST_F(Files, CreateEmptiesAndAppendKeeps) {
  put("log.txt", "old\r\n");
  openTextFile("log.txt", 1, TextFileMode::append);
  writeText("new", file1);
  closeFile(1);
  EXPECT_EQ(contents("log.txt"), "old\r\nnew");

  openTextFile("log.txt", 1, TextFileMode::create);
  EXPECT_EQ(fs::file_size("log.txt"), 0u);
  writeText("fresh", file1);
  closeFile(1);
  EXPECT_EQ(contents("log.txt"), "fresh");

  openTextFile("made.txt", 3, TextFileMode::append);
  closeFile(3);
  EXPECT_TRUE(fs::exists("made.txt"));
}

TEST_F(Files, FileNumbers) {
  EXPECT_EQ(failureOf([] { writeText("x", file1); }), error::badFileNumber);
  EXPECT_EQ(failureOf([] { newLine(file1); }), error::badFileNumber);
  EXPECT_EQ(failureOf([] { tabTo(3, file1); }), error::badFileNumber);
  EXPECT_EQ(failureOf([] { closeFile(1); }), error::badFileNumber);
  EXPECT_EQ(failureOf([] { readRecord(2, 1); }), error::badFileNumber);
  for (int bad : {0, -1, maxFileNumber + 1})
    EXPECT_EQ(failureOf([bad] { openTextFile("a.txt", bad, TextFileMode::create); }),
              error::badFileNumber)
        << bad;
  EXPECT_EQ(failureOf([] { closeFile(0); }), error::badFileNumber);

  openTextFile("a.txt", 1, TextFileMode::create);
  EXPECT_EQ(failureOf([] { openTextFile("b.txt", 1, TextFileMode::create); }),
            error::fileAlreadyOpen);
  EXPECT_EQ(failureOf([] { openRecordFile("b.txt", 1, 71); }), error::fileAlreadyOpen);
  EXPECT_FALSE(fs::exists("b.txt"));
  // A text file is not read by records, a record file not written to.
  EXPECT_EQ(failureOf([] { readRecord(1, 1); }), error::badFileMode);
  openRecordFile("r.dat", 2, 71);
  EXPECT_EQ(failureOf([] { writeText("x", OutputTarget{2}); }), error::badFileMode);

  closeAllFiles();
  EXPECT_EQ(failureOf([] { writeText("x", file1); }), error::badFileNumber);
  openTextFile("a.txt", 1, TextFileMode::create);  // free again
}

TEST_F(Files, InvalidNames) {
  EXPECT_EQ(failureOf([] { openTextFile("", 1, TextFileMode::create); }), error::badFileName);
  EXPECT_EQ(failureOf([] { openRecordFile(std::string_view("a\0b", 3), 1, 71); }),
            error::badFileName);
  EXPECT_FALSE(fs::exists("a"));
  EXPECT_EQ(failureOf([] { openTextFile(std::string(300, 'n'), 1, TextFileMode::create); }),
            error::badFileName);  // longer than a name may be
}

TEST_F(Files, PathsThatAreNotFiles) {
  fs::create_directory("sub");
  put("plain", "x");
  // A directory under the name: an access error. A file where a directory should be, or a
  // directory that does not exist: the path is not found.
  EXPECT_EQ(failureOf([] { openTextFile("sub", 1, TextFileMode::create); }),
            error::pathFileAccessError);
  EXPECT_EQ(failureOf([] { openRecordFile("sub", 1, 71); }), error::pathFileAccessError);
  EXPECT_EQ(failureOf([] { openTextFile("plain/x", 1, TextFileMode::append); }),
            error::pathNotFound);
  EXPECT_EQ(failureOf([] { openRecordFile("nowhere/kor_help.dat", 2, 71); }), error::pathNotFound);
  // Nothing was left open by the failed opens.
  openTextFile("ok.txt", 1, TextFileMode::create);
  openRecordFile("ok.dat", 2, 71);
}

TEST_F(Files, ReadOnlyDirectoryIsPermissionDenied) {
  fs::create_directory("ro");
  fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec);
  if (std::ofstream("ro/probe")) {
    GTEST_SKIP() << "permission bits do not stop this user (root?): nothing to test";
  }
  EXPECT_EQ(failureOf([] { openTextFile("ro/report.tmp", 1, TextFileMode::create); }),
            error::permissionDenied);
  EXPECT_EQ(failureOf([] { openRecordFile("ro/kor_help.dat", 2, 71); }), error::permissionDenied);
}

// Under a file-size limit (ulimit -f) the program is not ended by SIGXFSZ: the write fails as on
// a full disk.
TEST_F(Files, AFileSizeLimitIsAFullDisk) {
  openTextFile("big.txt", 1, TextFileMode::create);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
  const int number = failureOf([] { writeText("12345678", file1); });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(number, error::diskFull);
  EXPECT_EQ(contents("big.txt"), "1234");
}

TEST_F(Files, TooManyOpenFiles) {
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  const int next = ::dup(0);  // the lowest descriptor free now
  ASSERT_GE(next, 0);
  ::close(next);
  // The sanitizers look a failure's type up once, and need a descriptor for it: not under the
  // low limit.
  ASSERT_EQ(failureOf([] { closeFile(1); }), error::badFileNumber);
  rlimit low = saved;
  low.rlim_cur = static_cast<rlim_t>(next);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  int number = 0;
  try {
    openTextFile("a.txt", 1, TextFileMode::create);
    ::setrlimit(RLIMIT_NOFILE, &saved);
  } catch (const Failure& f) {
    ::setrlimit(RLIMIT_NOFILE, &saved);
    number = f.number();
  }
  EXPECT_EQ(number, error::tooManyFiles);
  openTextFile("a.txt", 1, TextFileMode::create);  // number 1 was not taken by the failure
}

TEST_F(Files, CloseAllFilesClosesEveryOne) {
  openTextFile("a.txt", 1, TextFileMode::create);
  openRecordFile("b.dat", 2, 10);
  openTextFile("c.txt", maxFileNumber, TextFileMode::append);
  writeText("kept", file1);
  closeAllFiles();
  EXPECT_EQ(contents("a.txt"), "kept");
  for (int n : {1, 2, maxFileNumber})
    EXPECT_EQ(failureOf([n] { closeFile(n); }), error::badFileNumber) << n;
}

TEST_F(Files, EndOfProgramClosesFiles) {
  openTextFile("report.tmp", 1, TextFileMode::create);
  writeText("last", file1);
  EXPECT_THROW(endProgram(), ProgramEnd);
  EXPECT_EQ(contents("report.tmp"), "last");
  EXPECT_EQ(failureOf([] { writeText("x", file1); }), error::badFileNumber);
}

// A FIFO is waited on by a blocking open until its other end is opened, and by a read until bytes
// come. After a generous while this gives every FIFO named both ends and bytes to read, so that a
// fault that waits shows as a wrong outcome instead of a test that never ends.
class FifoRelease {
 public:
  explicit FifoRelease(std::vector<std::string> fifos)
      : thread_([this, fifos = std::move(fifos)](std::stop_token stop) {
          std::mutex m;
          std::condition_variable_any woken;
          std::unique_lock lock(m);
          woken.wait_for(lock, stop, std::chrono::seconds(10), [] { return false; });
          if (stop.stop_requested()) return;
          for (const auto& fifo : fifos) {
            const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
            if (fd < 0) continue;
            const std::string bytes(4096, 'f');
            (void)!::write(fd, bytes.data(), bytes.size());
            held_.push_back(fd);
          }
        }) {}
  ~FifoRelease() {
    thread_.request_stop();
    thread_.join();
    for (int fd : held_)
      ::close(fd);
  }

 private:
  std::vector<int> held_;
  std::jthread thread_;
};

// The path of a pseudo-terminal's second end, open here so that it exists meanwhile.
class Pty {
 public:
  Pty() : fd_(::posix_openpt(O_RDWR | O_NOCTTY)) {
    if (fd_ >= 0 && ::grantpt(fd_) == 0 && ::unlockpt(fd_) == 0) path_ = ::ptsname(fd_);
  }
  ~Pty() {
    if (fd_ >= 0) ::close(fd_);
  }
  const std::string& path() const { return path_; }

 private:
  int fd_;
  std::string path_;
};

// A FIFO, a device or a terminal where a file is expected: no open waits, and each fails with the
// number a folder there gives, so it takes the folder's way through the error trap.
TEST_F(Files, WhatIsNotAFileFailsAsAFolderDoes) {
  fs::create_directory("folder");
  ASSERT_EQ(::mkfifo("fifo", 0666), 0);
  std::vector<std::string> places{"folder", "fifo"};
  if (::mknod("device", S_IFCHR | 0666, makedev(1, 3)) == 0) places.push_back("device");
  const Pty pty;
  ASSERT_FALSE(pty.path().empty());
  // Absolute names only for what never renames: a device of the system is never replaced.
  std::vector<std::string> opened = places;
  opened.insert(opened.end(), {"/dev/null", pty.path()});
  const FifoRelease release({"fifo"});

  for (const auto& place : opened) {
    SCOPED_TRACE(place);
    EXPECT_EQ(failureOf([&] {
                openRecordFile(place, 2, 71);
                readRecord(2, 1);
              }),
              error::pathFileAccessError);
    for (auto mode : {TextFileMode::append, TextFileMode::create})
      EXPECT_EQ(failureOf([&] {
                  openTextFile(place, 1, mode);
                  writeText("x", file1);
                }),
                error::pathFileAccessError);
  }
  for (const auto& place : places) {
    SCOPED_TRACE(place);
    const auto type = fs::symlink_status(place).type();
    EXPECT_EQ(failureOf([&] { replaceFile(place, "report"); }), error::pathFileAccessError);
    EXPECT_EQ(fs::symlink_status(place).type(), type);
  }
  // Nothing is left open, and nothing beside what was there.
  openRecordFile("ok.dat", 2, 71);
  openTextFile("ok.txt", 1, TextFileMode::append);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()),
            static_cast<long>(places.size()) + 2);
}

// A link is read through at most: never written through, never created through. A document put
// on disk replaces a link under its name.
TEST_F(Files, LinksAreNeverWrittenOrCreatedThrough) {
  put("guarded", "keep");
  for (const char* link : {"log", "report", "replaced", "help"})
    fs::create_symlink("guarded", link);
  fs::create_symlink("made-by-link", "dangling");

  EXPECT_EQ(failureOf([] { openTextFile("log", 1, TextFileMode::append); }),
            error::pathFileAccessError);
  EXPECT_EQ(failureOf([] { openTextFile("report", 1, TextFileMode::create); }),
            error::pathFileAccessError);
  EXPECT_EQ(failureOf([] { openTextFile("dangling", 1, TextFileMode::append); }),
            error::pathFileAccessError);
  EXPECT_EQ(failureOf([] { openRecordFile("dangling", 2, 4); }), error::pathFileAccessError);
  EXPECT_FALSE(fs::exists("made-by-link"));

  openRecordFile("help", 2, 4);  // a help file linked from elsewhere is still read
  EXPECT_EQ(readRecord(2, 1), "keep");
  closeFile(2);

  replaceFile("replaced", "new");
  EXPECT_FALSE(fs::is_symlink("replaced"));
  EXPECT_EQ(contents("replaced"), "new");
  replaceFile("dangling", "new");
  EXPECT_FALSE(fs::exists("made-by-link"));
  EXPECT_EQ(contents("guarded"), "keep");
}

TEST_F(Files, ReplacingAFile) {
  put("doc.tmp", "old and longer");
  replaceFile("doc.tmp", "new");
  EXPECT_EQ(contents("doc.tmp"), "new");
  replaceFile("fresh.tmp", "");
  EXPECT_TRUE(fs::is_regular_file("fresh.tmp"));
  EXPECT_EQ(failureOf([] { replaceFile("nowhere/doc.tmp", "x"); }), error::pathNotFound);
  EXPECT_EQ(failureOf([] { replaceFile("", "x"); }), error::badFileName);

  // Past a file-size limit: a full disk, the old file whole, no private file left.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
  const int number = failureOf([] { replaceFile("doc.tmp", "far more than eight bytes"); });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(number, error::diskFull);
  EXPECT_EQ(contents("doc.tmp"), "new");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator("."))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"doc.tmp", "fresh.tmp"}));
}

TEST_F(Files, DocumentsAreTextFilesHeldInMemory) {
  openTextDocument(3);
  writeText("ab", OutputTarget{3});
  tabTo(6, OutputTarget{3});
  writeNumber(std::int16_t{7}, OutputTarget{3});
  newLine(OutputTarget{3});
  EXPECT_EQ(failureOf([] { openTextDocument(3); }), error::fileAlreadyOpen);
  EXPECT_EQ(takeTextDocument(3), "ab    7 \r\n");
  EXPECT_EQ(failureOf([] { takeTextDocument(3); }), error::badFileNumber);  // taking closed it
  EXPECT_TRUE(fs::is_empty("."));

  openTextFile("disk.txt", 1, TextFileMode::create);
  EXPECT_EQ(failureOf([] { takeTextDocument(1); }), error::badFileMode);
  openTextDocument(2);
  closeAllFiles();
  EXPECT_EQ(failureOf([] { takeTextDocument(2); }), error::badFileNumber);
}

}  // namespace
}  // namespace korvela

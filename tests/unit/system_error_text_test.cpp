// The reasons a user meets with files and folders come in Russian, the rest as the system says.
#include "console/system_error_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace korvela {
namespace {

TEST(SystemErrorText, CommonReasonsInRussianOthersAsTheSystemSays) {
  for (const int number : {EACCES, EPERM, ENOENT, ENOTDIR, EISDIR, EEXIST, ELOOP, ENAMETOOLONG,
                           EROFS, ENOSPC, EMLINK, EBUSY, EIO, ENOMEM, EMFILE, ENFILE}) {
    const std::string text = systemErrorText(number);
    EXPECT_NE(text, std::strerror(number)) << number;
    // Cyrillic only: not a Latin letter of the system's English left in.
    EXPECT_TRUE(std::none_of(text.begin(), text.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    })) << text;
  }
  EXPECT_EQ(systemErrorText(EXDEV), std::strerror(EXDEV));
}

}  // namespace
}  // namespace korvela

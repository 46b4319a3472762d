// A fresh temporary directory as the current directory for one test.
#pragma once

#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace korvela::testing {

class TempDir {
 public:
  TempDir() : old_(std::filesystem::current_path()) {
#ifdef _WIN32
    // A name no one holds in the temporary folder: create_directory says whether it was free.
    std::random_device entropy;
    do {
      path_ =
          std::filesystem::temp_directory_path() / ("korvela-test-" + std::to_string(entropy()));
    } while (!std::filesystem::create_directory(path_));
#else
    char pattern[] = "/tmp/korvela-test-XXXXXX";
    path_ = mkdtemp(pattern);
#endif
    std::filesystem::current_path(path_);
  }
  ~TempDir() {
    std::filesystem::current_path(old_);
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const {
    return path_;
  }

 private:
  std::filesystem::path old_;
  std::filesystem::path path_;
};

inline std::string fileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace korvela::testing

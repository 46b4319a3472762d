// Files written and read whole: a document replaced at once, a file read in one go.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include "console/failure.h"
#include "console/file_access.h"
#include "console/files.h"

namespace korvela {

namespace {

// A file under a private name in the folder of `path`, removed again unless it was renamed.
class PrivateFile {
 public:
  explicit PrivateFile(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::random_device entropy;
    // A name someone else holds is passed by; no one can make this open another file.
    for (int attempt = 0; attempt < 100; ++attempt) {
      char suffix[16];
      std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(entropy()));
      path_ = folder + "." + base + suffix;
      fd_ = file_access::openRegular(path_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
      if (fd_ >= 0) return;
      if (errno != EEXIST) break;
    }
    const int openError = errno;
    path_.clear();
    raiseFailure(openError == ENOENT ? error::pathNotFound : failureNumberOfErrno(openError));
  }
  ~PrivateFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  PrivateFile(const PrivateFile&) = delete;
  PrivateFile& operator=(const PrivateFile&) = delete;

  void write(std::string_view bytes) const { file_access::writeAll(fd_, bytes); }

  // On disk, closed and renamed to `path`.
  void renameTo(const std::string& path) {
    if (const int failure = file_access::syncToDisk(fd_)) raiseFailure(failure);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && errno != EINTR) raiseFailure(failureNumberOfErrno(errno));
    if (::rename(path_.c_str(), path.c_str()) != 0)
      raiseFailure(file_access::openFailureNumber(path, errno));
    path_.clear();
  }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace

void replaceFile(std::string_view name, std::string_view bytes) {
  if (name.empty() || name.find('\0') != std::string_view::npos) raiseFailure(error::badFileName);
  file_access::ignoreFileSizeSignal();
  const std::string path(name);
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
    raiseFailure(error::pathFileAccessError);
  PrivateFile file(path);
  file.write(bytes);
  file.renameTo(path);
}

std::optional<std::string> readWholeFile(std::string_view name) {
  const int fd = file_access::openRegular(std::string(name), O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const auto n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

}  // namespace korvela

#include "console/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "console/failure.h"

namespace korvela::file_access {

int openRegular(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return -1;
  }
  // Only the open had to be spared a wait; reads and writes of a file block as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

int openFailureNumber(const std::string& path, int osError) {
  struct stat status {};
  // A link refused, a FIFO without a reader (ENXIO), a device on a mount without devices
  // (EACCES): each is something other than a file, and fails as a folder does.
  if (::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
    return error::pathFileAccessError;
  return failureNumberOfCreatingOpen(osError);
}

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      raiseFailure(failureNumberOfErrno(errno));
    }
    // A write that takes nothing would loop for ever; the device is as good as full.
    if (n == 0) raiseFailure(error::diskFull);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

int syncToDisk(int fd) {
  if (::fsync(fd) == 0) return 0;
  // Pipes and devices cannot be synchronised; that is no loss of data.
  return errno == EINVAL || errno == EROFS ? 0 : failureNumberOfErrno(errno);
}

long long readAt(int fd, char* buffer, std::size_t length, long long offset) {
  ssize_t n;
  do {
    n = ::pread(fd, buffer, length, static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  return n;
}

int closeDescriptor(int fd) {
  return ::close(fd);
}

bool nameTaken(const std::string& path) {
  struct stat status;
  return ::lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

bool holdsNonFile(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
         !S_ISLNK(status.st_mode);
}

int renameOver(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str());
}

void removeName(const std::string& path) {
  ::unlink(path.c_str());
}

void ignoreFileSizeSignal() {
  static const bool ignored = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)ignored;
}

}  // namespace korvela::file_access

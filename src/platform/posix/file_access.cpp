// The files layer on POSIX: the system's calls, and errno told as a FileError.
#include "platform/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace korvela::file_access {

namespace {

FileError errorOf(int osError) {
  switch (osError) {
    case 0:
      return FileError::none;
    case ENOENT:
      return FileError::notFound;
    case EACCES:
      return FileError::accessDenied;
    case EPERM:
      return FileError::notPermitted;
    case EROFS:
      return FileError::readOnly;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:  // a file-size limit (ulimit -f) is as full as a full disk
      return FileError::noSpace;
    case EEXIST:
      return FileError::exists;
    case EMFILE:
    case ENFILE:
      return FileError::tooManyFiles;
    case ENOMEM:
      return FileError::noMemory;
    case ENAMETOOLONG:
    case EINVAL:
      return FileError::badName;
    case ENOTDIR:
      return FileError::notFolder;
    case EIO:
      return FileError::ioError;
    case EBUSY:
      return FileError::busy;
    case ENXIO:
    case ENODEV:
      return FileError::deviceUnavailable;
    case ETIMEDOUT:
      return FileError::timedOut;
    case ELOOP:
      return FileError::link;
    case EISDIR:
      return FileError::notAFile;
    case EINTR:
      return FileError::interrupted;
    default:
      return FileError::other;
  }
}

int flagsOf(OpenMode mode) {
  int flags = has(mode, OpenMode::readWrite) ? O_RDWR
              : has(mode, OpenMode::write)   ? O_WRONLY
                                             : O_RDONLY;
  if (has(mode, OpenMode::create)) flags |= O_CREAT;
  if (has(mode, OpenMode::exclusive)) flags |= O_EXCL;
  if (has(mode, OpenMode::truncate)) flags |= O_TRUNC;
  if (has(mode, OpenMode::append)) flags |= O_APPEND;
  if (has(mode, OpenMode::noFollow)) flags |= O_NOFOLLOW;
  return flags;
}

}  // namespace

Opened openRegular(const std::string& path, OpenMode mode) {
  int fd;
  do {
    fd = ::open(path.c_str(), flagsOf(mode) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return {-1, errorOf(errno)};
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return {-1, FileError::notAFile};
  }
  // Only the open had to be spared a wait; reads and writes of a file block as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return {fd, FileError::none};
}

FileError openError(const std::string& path, FileError error) {
  struct stat status {};
  // A link refused, a FIFO without a reader (ENXIO), a device on a mount without devices
  // (EACCES): each is something other than a file.
  if (::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return FileError::notAFile;
  return error;
}

FileError writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errorOf(errno);
    }
    if (n == 0) return FileError::noSpace;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return FileError::none;
}

FileError syncToDisk(int fd) {
  if (::fsync(fd) == 0) return FileError::none;
  // Pipes and devices cannot be synchronised; that is no loss of data.
  return errno == EINVAL || errno == EROFS ? FileError::none : errorOf(errno);
}

ReadCount readAt(int fd, char* buffer, std::size_t length, long long offset) {
  ssize_t n;
  do {
    n = ::pread(fd, buffer, length, static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  if (n < 0) return {-1, errorOf(errno)};
  return {n, FileError::none};
}

FileError closeDescriptor(int fd) {
  return ::close(fd) == 0 ? FileError::none : errorOf(errno);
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

FileError renameOver(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? FileError::none : errorOf(errno);
}

void removeName(const std::string& path) {
  ::unlink(path.c_str());
}

}  // namespace korvela::file_access

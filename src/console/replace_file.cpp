// A file written whole: a document replaced at once.
#include "console/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include "console/failure.h"
#include "console/file_access.h"

namespace korvela {

namespace {

// A file under a private name in the folder of `path`, removed again unless it was renamed.
class PrivateFile {
 public:
  explicit PrivateFile(const std::string& path) {
    const auto slash = path.find_last_of(file_access::folderSeparators);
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
    raiseFailure(failureNumberOfCreatingOpen(openError));
  }
  ~PrivateFile() {
    if (fd_ >= 0) file_access::closeDescriptor(fd_);
    if (!path_.empty()) file_access::removeName(path_);
  }
  PrivateFile(const PrivateFile&) = delete;
  PrivateFile& operator=(const PrivateFile&) = delete;

  void write(std::string_view bytes) const { file_access::writeAll(fd_, bytes); }

  // On disk, closed and renamed to `path`.
  void renameTo(const std::string& path) {
    if (const int failure = file_access::syncToDisk(fd_)) raiseFailure(failure);
    const int closed = file_access::closeDescriptor(fd_);
    fd_ = -1;
    if (closed != 0 && errno != EINTR) raiseFailure(failureNumberOfErrno(errno));
    if (file_access::renameOver(path_, path) != 0)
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
  if (file_access::holdsNonFile(path)) raiseFailure(error::pathFileAccessError);
  PrivateFile file(path);
  file.write(bytes);
  file.renameTo(path);
}

}  // namespace korvela

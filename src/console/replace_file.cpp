// A file written whole: a document replaced at once.
#include "console/replace_file.h"

#include <cstdio>
#include <random>
#include <string>

#include "console/failure.h"
#include "console/system_failure.h"
#include "platform/file_access.h"
#include "platform/signals.h"

namespace korvela {

using file_access::FileError;
using file_access::OpenMode;

namespace {

// A file under a private name in the folder of `path`, removed again unless it was renamed.
class PrivateFile {
 public:
  // With "/" as separator, "out/a.txt" gives a name like "out/.a.txt.1f2e3d4c". Staying in the
  // same folder keeps both names on one file system, which a rename needs.
  explicit PrivateFile(const std::string& path) {
    const auto slash = path.find_last_of(file_access::folderSeparators);
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::random_device entropy;
    FileError openError = FileError::none;
    // A name someone else holds is passed by; no one can make this open another file.
    for (int attempt = 0; attempt < 100; ++attempt) {
      char suffix[16];
      std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(entropy()));
      path_ = folder + "." + base + suffix;
      const auto opened = file_access::openRegular(
          path_, OpenMode::write | OpenMode::create | OpenMode::exclusive | OpenMode::noFollow);
      fd_ = opened.descriptor;
      if (fd_ >= 0) return;
      openError = opened.error;
      // Only a taken name is worth another draw; a different error would come back with the next
      // name too. After 100 taken names the error is still `exists`, and that is what gets raised.
      if (openError != FileError::exists) break;
    }
    path_.clear();
    raiseFailure(failureNumberOfCreatingOpen(openError));
  }
  ~PrivateFile() {
    if (fd_ >= 0) file_access::closeDescriptor(fd_);
    if (!path_.empty()) file_access::removeName(path_);
  }
  PrivateFile(const PrivateFile&) = delete;
  PrivateFile& operator=(const PrivateFile&) = delete;

  void write(std::string_view bytes) const {
    if (const FileError error = file_access::writeAll(fd_, bytes); error != FileError::none)
      raiseFailure(failureNumberOf(error));
  }

  // On disk, closed and renamed to `path`.
  void renameTo(const std::string& path) {
    // The bytes must be on disk before the rename: otherwise a crash could leave the final name on
    // a file whose contents were never stored.
    if (const FileError error = file_access::syncToDisk(fd_); error != FileError::none)
      raiseFailure(failureNumberOf(error));
    const FileError closed = file_access::closeDescriptor(fd_);
    // Cleared before the result is looked at, so that the destructor does not close the same
    // number a second time when a failure is raised below.
    fd_ = -1;
    // An interrupted close is let through, as the data was already synced above.
    if (closed != FileError::none && closed != FileError::interrupted)
      raiseFailure(failureNumberOf(closed));
    if (const FileError renamed = file_access::renameOver(path_, path); renamed != FileError::none)
      raiseFailure(failureNumberOfCreatingOpen(file_access::openError(path, renamed)));
    // The private name is gone after the rename; an empty path tells the destructor there is
    // nothing to remove. Any failure before this point leaves the path set, and the private file
    // is deleted.
    path_.clear();
  }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace

void replaceFile(std::string_view name, std::string_view bytes) {
  // A NUL inside the name would end it early in a C-style system call and so name another file.
  if (name.empty() || name.find('\0') != std::string_view::npos) raiseFailure(error::badFileName);
  ignoreFileSizeSignal();
  const std::string path(name);
  // Checked before the private file exists, so a refusal here touches nothing on disk.
  if (file_access::holdsNonFile(path)) raiseFailure(error::pathFileAccessError);
  PrivateFile file(path);
  file.write(bytes);
  file.renameTo(path);
}

}  // namespace korvela

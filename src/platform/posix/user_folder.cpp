#include "platform/user_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/file_access.h"
#include "platform/user_dirs.h"

namespace korvela {

namespace {

// The whole of a small regular file, empty when there is none (it never blocks on a FIFO).
std::string readSmallFile(const std::string& path) {
  const auto opened = file_access::openRegular(path, file_access::OpenMode::read);
  if (opened.error != file_access::FileError::none) return {};
  std::string bytes;
  char buffer[4096];
  while (bytes.size() < 65536) {
    const auto n = file_access::readAt(opened.descriptor, buffer, sizeof buffer,
                                       static_cast<long long>(bytes.size()));
    if (n.bytes <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n.bytes));
  }
  file_access::closeDescriptor(opened.descriptor);
  return bytes;
}

UserFolderOutcome failure(const std::string& path, int number) {
  return {UserFolderProblem::systemError, path, number, 0};
}

UserFolderOutcome problem(UserFolderProblem what, const std::string& path) {
  return {what, path, 0, 0};
}

// A folder at `path`, made with `mode` when missing.
UserFolderOutcome madeFolder(const std::string& path, mode_t mode) {
  if (::mkdir(path.c_str(), mode) != 0 && errno != EEXIST) return failure(path, errno);
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return failure(path, errno);
  if (!S_ISDIR(status.st_mode)) return problem(UserFolderProblem::notAFolder, path);
  return {};
}

// Makes `folder` the current folder when it is a folder of the user's own under that very name
// (not a link), closed to others first. Every check and change is made on the one descriptor
// opened, so nothing swapped in under the name meanwhile is used.
UserFolderOutcome enteredOwnFolder(const std::string& folder) {
  const int fd =
      ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int number = errno;
    // Looked at only to say why: a link and anything else but a folder both fail the open.
    struct stat status {};
    if ((number == ENOTDIR || number == ELOOP) && ::lstat(folder.c_str(), &status) == 0)
      return problem(
          S_ISLNK(status.st_mode) ? UserFolderProblem::aLink : UserFolderProblem::notAFolder,
          folder);
    return failure(folder, number);
  }
  UserFolderOutcome why;
  struct stat status {};
  if (::fstat(fd, &status) != 0)
    why = failure(folder, errno);
  else if (status.st_uid != ::geteuid())
    why = {UserFolderProblem::othersFolder, folder, 0, status.st_uid};
  // The reports name a patient's drips and times: for the user's eyes alone.
  else if ((status.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)
    why = failure(folder, errno);
  else if (::fchdir(fd) != 0)
    why = failure(folder, errno);
  ::close(fd);
  return why;
}

}  // namespace

UserFolderOutcome enterFolderInDocuments(std::string_view name) {
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') return {UserFolderProblem::noHomeFolder, {}, 0, 0};
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string configFolder =
      config && config[0] == '/' ? std::string(config) : std::string(home) + "/.config";
  const std::string documents =
      documentsFolder(readSmallFile(configFolder + "/user-dirs.dirs"), home);
  // The documents folder as anyone's would be made; the program's own only for the user, since
  // its reports name drips and times of a patient.
  if (auto why = madeFolder(documents, 0755); why.problem != UserFolderProblem::none) return why;
  const std::string folder = documents + "/" + std::string(name);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return failure(folder, errno);
  return enteredOwnFolder(folder);
}

}  // namespace korvela

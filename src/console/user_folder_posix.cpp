#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console/file_access.h"
#include "console/system_error_text.h"
#include "console/user_folder.h"

namespace korvela {

namespace {

// The whole of a small regular file, empty when there is none (it never blocks on a FIFO).
std::string readSmallFile(const std::string& path) {
  const int fd = file_access::openRegular(path, O_RDONLY);
  if (fd < 0) return {};
  std::string bytes;
  char buffer[4096];
  long long n = 0;
  while (bytes.size() < 65536 &&
         (n = file_access::readAt(fd, buffer, sizeof buffer,
                                  static_cast<long long>(bytes.size()))) > 0)
    bytes.append(buffer, static_cast<std::size_t>(n));
  file_access::closeDescriptor(fd);
  return bytes;
}

// `path`: why, in the program's words.
std::string failure(const std::string& path, int number) {
  return path + ": " + systemErrorText(number);
}

// A folder at `path`, made with `mode` when missing: empty when there is one, else why not.
std::string madeFolder(const std::string& path, mode_t mode) {
  if (::mkdir(path.c_str(), mode) != 0 && errno != EEXIST) return failure(path, errno);
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return failure(path, errno);
  if (!S_ISDIR(status.st_mode)) return path + ": не папка";
  return {};
}

// Makes `folder` the current folder when it is a folder of the user's own under that very name
// (not a link), closed to others first; empty when done, else why not. Every check and change is
// made on the one descriptor opened, so nothing swapped in under the name meanwhile is used.
std::string enteredOwnFolder(const std::string& folder) {
  const int fd =
      ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int number = errno;
    // Looked at only to say why: a link and anything else but a folder both fail the open.
    struct stat status {};
    if ((number == ENOTDIR || number == ELOOP) && ::lstat(folder.c_str(), &status) == 0)
      return folder + (S_ISLNK(status.st_mode) ? ": ссылка, а не папка" : ": не папка");
    return failure(folder, number);
  }
  std::string why;
  struct stat status {};
  if (::fstat(fd, &status) != 0)
    why = failure(folder, errno);
  else if (status.st_uid != ::geteuid())
    why = folder + ": папка другого пользователя (uid " + std::to_string(status.st_uid) +
          "), а не ваша";
  // The reports name a patient's drips and times: for the user's eyes alone.
  else if ((status.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)
    why = failure(folder, errno);
  else if (::fchdir(fd) != 0)
    why = failure(folder, errno);
  file_access::closeDescriptor(fd);
  return why;
}

}  // namespace

std::string enterUserFolder() {
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') return "не задана домашняя папка (HOME)";
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string configFolder =
      config && config[0] == '/' ? std::string(config) : std::string(home) + "/.config";
  const std::string documents =
      documentsFolder(readSmallFile(configFolder + "/user-dirs.dirs"), home);
  // The documents folder as anyone's would be made; the program's own only for the user, since
  // its reports name drips and times of a patient.
  if (auto why = madeFolder(documents, 0755); !why.empty()) return why;
  const std::string folder = documents + "/" + userFolderName;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return failure(folder, errno);
  return enteredOwnFolder(folder);
}

}  // namespace korvela

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "console/file_access.h"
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

// A folder at `path`, made with `mode` when missing: empty when there is one, else why not.
std::string madeFolder(const std::string& path, mode_t mode) {
  if (::mkdir(path.c_str(), mode) != 0 && errno != EEXIST)
    return path + ": " + std::strerror(errno);
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return path + ": " + std::strerror(errno);
  if (!S_ISDIR(status.st_mode)) return path + ": не папка";
  return {};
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
  if (auto why = madeFolder(folder, 0700); !why.empty()) return why;
  if (::chdir(folder.c_str()) != 0) return folder + ": " + std::strerror(errno);
  return {};
}

}  // namespace korvela

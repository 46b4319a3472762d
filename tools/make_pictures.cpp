// Pictures of the program made without a window: scripted journeys through the whole program,
// drawn by the window's raster into PNG files.
//
//   make_pictures HELP_FILE OUTPUT_DIR         title, result, help, calculator, farewell .png
//   make_pictures HELP_FILE --icon SIZE FILE   the title screen as a SIZE by SIZE icon
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "pictures/icon.h"
#include "pictures/journeys.h"
#include "platform/raster/png_writer.h"
#include "platform/raster/raster.h"

namespace {

namespace fs = std::filesystem;

// Writes through a fresh file beside the target, renamed over it: never through a link or into
// a half-written picture.
bool writeFile(const fs::path& path, const std::string& bytes) {
  std::string temporary =
      (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const bool written = done == bytes.size() && ::fchmod(fd, 0644) == 0;
  if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

int usage() {
  std::cerr << "usage: make_pictures HELP_FILE OUTPUT_DIR\n"
               "       make_pictures HELP_FILE --icon SIZE FILE.png\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace korvela;
  if (argc != 3 && argc != 5) return usage();
  const fs::path helpFile = fs::absolute(argv[1]);
  try {
    if (argc == 5) {
      if (std::string(argv[2]) != "--icon") return usage();
      const int size = std::atoi(argv[3]);
      if (size < 16 || size > 512) {
        std::cerr << "make_pictures: an icon is 16 to 512 pixels\n";
        return 2;
      }
      const auto icon = squareIcon(playJourney(Journey::title, helpFile), size);
      if (!writeFile(argv[4], encodePng(icon, size, size, true))) {
        std::cerr << "make_pictures: " << argv[4] << ": " << std::strerror(errno) << "\n";
        return 1;
      }
      return 0;
    }
    const fs::path out = argv[2];
    for (const auto& [journey, name] : journeys) {
      const fs::path file = out / (std::string(name) + ".png");
      if (!writeFile(file, encodePng(playJourney(journey, helpFile), rasterWidth, rasterHeight))) {
        std::cerr << "make_pictures: " << file.string() << ": " << std::strerror(errno) << "\n";
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "make_pictures: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

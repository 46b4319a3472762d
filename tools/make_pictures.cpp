// Pictures of the program made without a window: scripted journeys through the whole program,
// drawn by the window's raster into PNG files.
//
//   make_pictures HELP_FILE OUTPUT_DIR         title, result, help, calculator, farewell .png
//   make_pictures HELP_FILE --icon SIZE FILE   the result screen as a SIZE by SIZE icon
//   make_pictures HELP_FILE --windows-icon FILE.ico   the same icon at 16 to 256 pixels
//   make_pictures HELP_FILE --keys SCRIPT FILE [--cursor-off]
//                  the screen after the keys of SCRIPT (see pictures/key_script.h), the cursor
//                  in its on half of the blink unless --cursor-off
//   make_pictures HELP_FILE --cells SCRIPT
//                  the text page after those keys as the Windows tests read a console back:
//                  each row's glyphs (UTF-8), a tab, its 80 attribute bytes in hexadecimal
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "pictures/ico_writer.h"
#include "pictures/icon.h"
#include "pictures/journeys.h"
#include "pictures/key_script.h"
#include "platform/cp866.h"
#include "platform/display_cells.h"
#include "platform/raster/png_writer.h"
#include "platform/raster/raster.h"

namespace {

namespace fs = std::filesystem;

// Writes through a fresh file beside the target, renamed over it: never through a link or into
// a half-written picture.
bool writeFile(const fs::path& path, const std::string& bytes);

std::string cellsText(const korvela::ScreenPage& page) {
  const auto cells = korvela::textCells(page);
  std::string text;
  for (int row = 0; row < korvela::screenRows; ++row) {
    std::string attributes;
    for (int column = 0; column < korvela::screenColumns; ++column) {
      const auto& cell = cells[static_cast<std::size_t>(row * korvela::screenColumns + column)];
      korvela::appendUtf8(text, cell.glyph);
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", cell.attribute);
      attributes += hex;
    }
    text += "\t" + attributes + "\n";
  }
  return text;
}

bool writeOrSay(const fs::path& path, const std::string& bytes) {
  if (writeFile(path, bytes)) return true;
  std::cerr << "make_pictures: " << path.string() << ": " << std::strerror(errno) << "\n";
  return false;
}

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
               "       make_pictures HELP_FILE --icon SIZE FILE.png\n"
               "       make_pictures HELP_FILE --windows-icon FILE.ico\n"
               "       make_pictures HELP_FILE --keys SCRIPT FILE.png [--cursor-off]\n"
               "       make_pictures HELP_FILE --cells SCRIPT\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace korvela;
  if (argc < 3) return usage();
  const fs::path helpFile = fs::absolute(argv[1]);
  const std::string mode = argv[2];
  try {
    if (mode == "--icon") {
      if (argc != 5) return usage();
      const int size = std::atoi(argv[3]);
      if (size < 16 || size > 400) {
        std::cerr << "make_pictures: an icon is 16 to 400 pixels\n";
        return 2;
      }
      const auto icon = squareIcon(playJourney(Journey::typicalResult, helpFile), size);
      return writeOrSay(argv[4], encodePng(icon, size, size, true)) ? 0 : 1;
    }
    if (mode == "--windows-icon") {
      if (argc != 4) return usage();
      // The sizes Windows asks for, from the title bar to the largest view of a folder.
      const auto screen = playJourney(Journey::typicalResult, helpFile);
      std::vector<IconImage> images;
      for (const int size : {16, 24, 32, 48, 64, 256})
        images.push_back({size, squareIcon(screen, size)});
      return writeOrSay(argv[3], encodeIco(images)) ? 0 : 1;
    }
    if (mode == "--keys") {
      const bool cursorOff = argc == 6 && std::string(argv[5]) == "--cursor-off";
      if (argc != 5 && !cursorOff) return usage();
      const auto keys = parseKeyScript(argv[3]);
      const auto pixels = playKeys(keys, helpFile, BlinkPhase{!cursorOff, true});
      return writeOrSay(argv[4], encodePng(pixels, rasterWidth, rasterHeight)) ? 0 : 1;
    }
    if (mode == "--cells") {
      if (argc != 4) return usage();
      std::cout << cellsText(playKeysPage(parseKeyScript(argv[3]), helpFile));
      return std::cout.flush() ? 0 : 1;
    }
    if (argc != 3 || mode.starts_with("--")) return usage();
    for (const auto& [journey, name] : journeys) {
      const auto pixels = playJourney(journey, helpFile);
      if (!writeOrSay(fs::path(mode) / (std::string(name) + ".png"),
                      encodePng(pixels, rasterWidth, rasterHeight)))
        return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "make_pictures: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

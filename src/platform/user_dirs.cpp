#include "platform/user_dirs.h"

namespace korvela {

// The file is lines of shell assignments; xdg-user-dirs writes each value quoted, either
// "$HOME/..." or an absolute path, and those are the only forms it reads back.
std::string documentsFolder(std::string_view userDirs, std::string_view home) {
  constexpr std::string_view key = "XDG_DOCUMENTS_DIR=\"";
  std::string found;
  while (!userDirs.empty()) {
    const auto end = userDirs.find('\n');
    std::string_view line = userDirs.substr(0, end);
    userDirs.remove_prefix(end == std::string_view::npos ? userDirs.size() : end + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
      line.remove_prefix(1);
    if (!line.starts_with(key)) continue;
    line.remove_prefix(key.size());
    const auto close = line.find('"');
    if (close == std::string_view::npos) continue;
    const std::string_view value = line.substr(0, close);
    if (value.starts_with("$HOME/") && value.size() > 6)
      found = std::string(home) + std::string(value.substr(5));
    else if (value.starts_with('/') && value.size() > 1)
      found = std::string(value);
  }
  if (found.empty()) found = std::string(home) + "/Documents";
  return found;
}

}  // namespace korvela

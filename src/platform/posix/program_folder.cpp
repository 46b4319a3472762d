/*
 * Gives back the configured path unchanged; the name plays no part.
 */
#include "platform/program_folder.h"

namespace korvela {

std::string installedFile(std::string_view, std::string_view configuredPath) {
  return std::string(configuredPath);
}

}  // namespace korvela

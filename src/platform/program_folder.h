// Where the running program's own files are, those it only reads (its help file).
#pragma once

#include <string>
#include <string_view>

namespace korvela {

// Where the installed program keeps its file `name`, as a path for the files layer. On Windows
// in the folder of the executable, wherever the program was installed; on POSIX systems, whose
// packages keep programs and their data apart, `configuredPath`, the place fixed when the build
// was configured. Empty when it cannot be told.
std::string installedFile(std::string_view name, std::string_view configuredPath);

}  // namespace korvela

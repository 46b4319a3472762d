// Where the running program's own files are: the folder of its executable (on Windows, where an
// installed program keeps what it reads, such as its help file).
#pragma once

#include <string>
#include <string_view>

namespace korvela {

// `name` in the executable's folder, as a path for the files layer; empty when the folder cannot
// be told.
std::string besideProgram(std::string_view name);

}  // namespace korvela

// Whether the terminal named by TERM can show the screen, asked of terminfo without writing
// anything to the terminal.
#pragma once

#include <optional>
#include <string>

namespace korvela {

// Why the terminal cannot be used, or nothing when it can.
std::optional<std::string> terminfoProblem(const char* termName, int fd);

}  // namespace korvela

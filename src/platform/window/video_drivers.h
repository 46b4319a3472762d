// Which of SDL's video drivers the window may use on this system.
#pragma once

#include <string>

namespace korvela {

// SDL's list of drivers to try, comma-separated; throws BackendUnavailable, saying so, when there
// is no display at all.
std::string videoDrivers();

}  // namespace korvela

// Which of SDL's video drivers the window may use on this system.
#pragma once

#include <string>

namespace korvela {

// SDL's list of drivers to try, comma-separated; empty when there is no display at all.
std::string videoDrivers();

// What the user is told when there is no display at all.
extern const char* const noDisplayNotice;

}  // namespace korvela

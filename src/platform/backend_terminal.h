// The terminal a program's main opens on the machine, as against the scripted one of the tests:
// each backend has an open() that takes the user's terminal, console or window on, or throws
// BackendUnavailable touching nothing, and the main gives it back at the end.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/terminal.h"

namespace korvela {

// Why the backend cannot be opened (UTF-8, in the user's words): no terminal, no console, no
// display to open a window on.
class BackendUnavailable : public std::runtime_error {
 public:
  explicit BackendUnavailable(const std::string& why) : std::runtime_error(why) {}
};

class BackendTerminal : public Terminal {
 public:
  // Gives the user's terminal back as the program found it (its modes, cursor and screen), or
  // lets the tones play out and closes the window. Once given back, it is not given back again.
  virtual void giveBack() = 0;
};

}  // namespace korvela

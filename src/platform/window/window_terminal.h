// The product's window: the text mode's 640 by 400 pixels in a window of its own, through SDL's
// window surface drawn by the CPU; keys from SDL's keyboard events, tones from its audio device.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/terminal.h"

namespace korvela {

// No display to open a window on, or SDL could not start.
class WindowUnavailable : public std::runtime_error {
 public:
  explicit WindowUnavailable(const std::string& why) : std::runtime_error(why) {}
};

class WindowTerminal : public Terminal {
 public:
  // Opens the window; throws WindowUnavailable when it cannot.
  static std::unique_ptr<WindowTerminal> open();
  // Lets the tones play out and closes the window.
  virtual void close() = 0;
};

}  // namespace korvela

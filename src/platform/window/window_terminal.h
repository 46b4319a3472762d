// The product's window: the text mode's 640 by 400 pixels in a window of its own, through SDL's
// window surface drawn by the CPU; keys from SDL's keyboard events, tones from its audio device.
#pragma once

#include <memory>

#include "platform/backend_terminal.h"

namespace korvela {

class WindowTerminal : public BackendTerminal {
 public:
  // Opens the window; throws BackendUnavailable when it cannot (no display to open a window on,
  // or SDL could not start). Given back, it lets the tones play out and closes the window.
  static std::unique_ptr<WindowTerminal> open();
};

}  // namespace korvela

// The page's terminal: the text mode's 640 by 400 pixels on the page's canvas, drawn by the raster;
// keys from the browser's keyboard events and the page's own keys for touch; tones through the
// browser's audio; given back, it puts the folder in the page's storage. Its other half is
// web_terminal.js, which the page's script is built with.
#pragma once

#include <memory>
#include <string_view>

#include "platform/backend_terminal.h"

namespace korvela {

class WebTerminal : public BackendTerminal {
 public:
  // Takes the page's canvas and keyboard, and brings the program's folder back from the page's
  // storage as the current folder (it waits for that, the program running on meanwhile).
  static std::unique_ptr<WebTerminal> open();
  // A line for the user, which the page shows when the program has ended.
  static void tell(std::string_view line);
  // Has the page say that the program has ended with `status` (and what it was told), once the
  // page's storage holds the folder.
  static void ended(int status);
};

}  // namespace korvela

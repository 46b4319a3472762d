// The page's terminal: the text mode's 640 by 400 pixels on the page's canvas, drawn by the raster;
// keys from the browser's keyboard events and the page's own keys for touch; tones through the
// browser's audio. Its other half is web_terminal.js, which the page's script is built with.
#pragma once

#include <memory>
#include <string_view>

#include "platform/terminal.h"

namespace korvela {

class WebTerminal : public Terminal {
 public:
  // Takes the page's canvas and keyboard, and brings the program's folder back from the page's
  // storage as the current folder (it waits for that, the program running on meanwhile).
  static std::unique_ptr<WebTerminal> open();
  // Lets the tones play out, puts the folder in the page's storage, and has the page say that the
  // program has ended with `status` (and `message`, when there is one).
  virtual void close(int status, std::string_view message) = 0;
};

}  // namespace korvela

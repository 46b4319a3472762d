// A screen's loop over its keys: the wait, the key handed on, until the screen closes.
#pragma once

#include <cstdint>
#include <functional>

namespace korvela {

struct ScreenKeys {
  // Before each wait: what the screen draws anew.
  std::function<void()> beforeEachKey = [] {};
  // An extended key, by its scan code (lastKey holds it too).
  std::function<void(std::uint8_t scanCode)> extended;
  // A character key; false closes the screen.
  std::function<bool(char key)> character;
};

// Waits for keys with waitKey until `character` closes the screen. A KeyMarker typed on the
// keyboard rather than sent by its function key beeps and goes no further.
void runKeyLoop(const ScreenKeys& keys);

}  // namespace korvela

/*
 * Hands each key from waitKey to one of the screen's two handlers, by its length.
 */
#include "console/key_loop.h"

#include "console/console_state.h"
#include "console/keyboard.h"
#include "console/sound.h"

namespace korvela {

void runKeyLoop(const ScreenKeys& keys) {
  for (;;) {
    keys.beforeEachKey();
    waitKey();
    if (typedMarker()) {
      beep();
      continue;
    }
    // A waiting read never gives an empty string, so lastKey[1] exists here.
    if (lastKey.size() != 1) {
      keys.extended(static_cast<std::uint8_t>(lastKey[1]));
      continue;
    }
    if (!keys.character(lastKey.front())) return;
  }
}

}  // namespace korvela

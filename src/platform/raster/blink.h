// The text mode's blinking: the cursor and the blinking text, in time with the frames.
#pragma once

#include "platform/terminal.h"

namespace korvela {

// Which half of its blink cycle the cursor and the blinking text are in.
struct BlinkPhase {
  bool cursorOn = true;
  bool textOn = true;  // characters whose attribute has bit 7 set show; off: only background
  friend bool operator==(BlinkPhase, BlinkPhase) = default;
};

// The phase at `elapsed` since an arbitrary origin (the window's start), as the text mode blinks
// at 70 frames a second: the cursor 8 frames on and 8 off, blinking text 16 on and 16 off. Both
// start on.
BlinkPhase blinkPhaseAt(Nanoseconds elapsed);
// The first moment after `elapsed` at which the phase changes: how long the window may sleep.
Nanoseconds nextBlinkChange(Nanoseconds elapsed);

}  // namespace korvela

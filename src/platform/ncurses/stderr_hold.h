// Standard error kept aside while the screen is up: what is written there would garble the
// screen and vanish with it, so it is held and written out once the terminal is given back.
#pragma once

namespace korvela::stderrhold {

// Sends fd 2 into a memory file. False, leaving fd 2 alone, when no such file can be made.
bool hold();
// Gives fd 2 back and writes out what was held. Async-signal-safe; a second call does nothing.
void release();

}  // namespace korvela::stderrhold

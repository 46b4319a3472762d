/*
 * Plays tones one after another without a queue: each call waits out the tone before it, then
 * starts its own and notes its end in the console state.
 */
#include "console/sound.h"

#include "console/console_state.h"
#include "console/failure.h"
#include "console/screen.h"

namespace korvela {

void playTone(int frequency, int ticks) {
  if (ticks < 0 || ticks >= 65536) raiseFailure(error::argumentOutOfRange);
  auto& s = detail::state();
  auto& term = detail::terminal();
  const auto now = term.now();
  if (now < s.toneEnd) {
    presentScreen();  // what was drawn before the wait is seen during it
    term.sleepFor(s.toneEnd - now);
  }
  const Nanoseconds duration{static_cast<long long>(ticks * (1e9 / 18.2))};
  term.startTone(frequency, duration);
  // The clock is read again because the wait above may have made `now` stale.
  s.toneEnd = term.now() + duration;
}

void beep() {
  detail::terminal().ringBell();
}

}  // namespace korvela

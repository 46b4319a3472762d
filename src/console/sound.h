// Tones and the console bell.
#pragma once

namespace korvela {

// Waits for the tone started before to end, starts this one and returns while it sounds.
// The duration is in timer ticks of 1/18.2 s.
void playTone(int frequency, int ticks);
void beep();

}  // namespace korvela

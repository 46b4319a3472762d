// Random numbers and the clock that seeds them.
#pragma once

namespace korvela {

// Replaces bits 8-23 of the random state by the two top 16-bit words of the value's IEEE form,
// exclusive-or'ed; bits 0-7 stay.
void seedRandom(double value);
// The next value in [0, 1): x := (x * 16598013 + 12820163) mod 2^24, then x / 2^24.
float randomNumber();
// The time of day in seconds, with hundredths.
float secondsSinceMidnight();

}  // namespace korvela

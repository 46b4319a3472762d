// The keyboard model: function-key bindings, pending input and the key reads and waits.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace korvela {

// The pause of one pollKeys cycle: 50 cycles move one star of the blanker, one cycle follows
// every stroke of the farewell picture.
inline constexpr std::chrono::milliseconds pollCycle{5};

void bindFunctionKey(int key, std::string_view text);
// "" when no key is there, one character, or code 0 and the scan code of an extended key.
std::string readKeyNow();
// Waits for one character; an extended key gives code 0 alone.
char readChar();
// Waits for a key and keeps it in lastKey.
void waitKey();
// A pause of `cycles` polls that a key cuts short: 0 no key, 1 a key, 2 the F3 marker.
int pollKeys(int cycles);

// Drops what was typed and not yet read, the rest of a function key's binding included.
void dropTypedKeys();

// The next key as readKeyNow gives it, waiting for one when `wait` is set.
std::string takeKey(bool wait);

// Whether the key last taken is one of the marker characters coming from the keyboard itself
// (typed on a layout that has it, or pasted) rather than from its function key's binding. Such
// a key is never a command: where a marker would act as one, it is refused.
bool typedMarker();

}  // namespace korvela

#include "console/keyboard.h"

#include "console/console_state.h"
#include "console/failure.h"
#include "console/keys.h"
#include "console/screen.h"

namespace korvela {

void bindFunctionKey(int key, std::string_view text) {
  if (key < 1 || key > 10) raiseFailure(error::argumentOutOfRange);
  detail::state().bindings[static_cast<std::size_t>(key - 1)] = std::string(text.substr(0, 15));
}

namespace {

bool isMarker(std::uint8_t code) {
  for (char m : {markerF1, markerF2, markerF3, markerF9, markerF10})
    if (code == static_cast<std::uint8_t>(m)) return true;
  return false;
}

}  // namespace

bool typedMarker() {
  return detail::state().typedMarker;
}

std::string takeKey(bool wait) {
  auto& s = detail::state();
  s.typedMarker = false;
  if (!s.pending.empty()) {
    const char c = s.pending.front();
    s.pending.pop_front();
    return std::string(1, c);
  }
  presentScreen();
  TerminalKey key;
  if (wait) {
    key = detail::terminal().waitForKey();
  } else {
    const auto polled = detail::terminal().pollKey();
    if (!polled) return {};
    key = *polled;
  }
  if (!key.isExtended()) {
    s.typedMarker = isMarker(key.code);
    return std::string(1, static_cast<char>(key.code));
  }
  if (key.scan >= scan::f1 && key.scan <= scan::f10) {
    const auto& binding = s.bindings[static_cast<std::size_t>(key.scan - scan::f1)];
    if (!binding.empty()) {
      // The read gets the first character; the following reads get the rest.
      s.pending.insert(s.pending.end(), binding.begin() + 1, binding.end());
      return std::string(1, binding.front());
    }
  }
  return std::string{'\0', static_cast<char>(key.scan)};
}

void dropTypedKeys() {
  detail::state().pending.clear();
  detail::terminal().discardTypedKeys();
}

std::string readKeyNow() {
  return takeKey(false);
}

char readChar() {
  return takeKey(true).front();
}

void waitKey() {
  lastKey = takeKey(true);
}

// The whole pause is one wait that a key cuts short, not a wake-up per cycle: the program
// sleeps until the pause is over or a key is there.
int pollKeys(int cycles) {
  bindFunctionKey(3, std::string_view(&markerF3, 1));
  if (cycles <= 0) return 0;
  auto& terminal = detail::terminal();
  const auto end = terminal.now() + cycles * std::chrono::duration_cast<Nanoseconds>(pollCycle);
  for (;;) {
    const auto key = takeKey(false);
    // A typed ▌ is a key like any other: it ends the pause, it opens nothing.
    if (key.size() == 1 && key.front() == markerF3 && !typedMarker()) return 2;
    if (!key.empty()) return 1;
    const auto left = end - terminal.now();
    if (left <= Nanoseconds{0}) return 0;
    terminal.idle(left);
    // A pause that ran its course ends without a look: a key at its very end is the next
    // pause's, as it would be after the last of the cycles.
    if (terminal.now() >= end) return 0;
  }
}

}  // namespace korvela

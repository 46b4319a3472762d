// Giving the terminal back when the program is killed: a handler for the fatal signals that
// uses only async-signal-safe calls (write, tcsetattr), then dies of the signal as it would
// have. SIGWINCH becomes a byte on a pipe that wakes the key wait; nothing is drawn in a handler.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>

namespace korvela::rescue {

struct SavedModes {
  int fd;
  termios modes;
};

// Installs the handlers, before curses can install its own. False when that is impossible.
bool arm(const SavedModes* ttys, int count);
// The bytes that put the terminal back as it was (attributes, cursor, the user's screen).
void setResetSequence(std::string_view bytes);
// While active, a fatal signal writes the reset sequence, puts back the modes and releases
// the held standard error before the process dies.
void setActive(bool active);
// The read end of the resize pipe, for poll.
int resizeFd();
// True once after each resize; empties the pipe.
bool takeResize();
// Puts back the handlers found by arm(); call with the screen no longer active.
void disarm();

// Blocks the signals arm() handles, for the span of a scope.
class SignalBlock {
 public:
  SignalBlock();
  ~SignalBlock();
  SignalBlock(const SignalBlock&) = delete;
  SignalBlock& operator=(const SignalBlock&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace korvela::rescue

// Giving the terminal back when the program is killed or stopped: a handler for every signal
// whose default ends the process that uses only async-signal-safe calls (write, tcsetattr),
// then dies of the signal as it would have; SIGTSTP gives the terminal back for the time of the
// stop. SIGWINCH and SIGCONT become a byte on a pipe that wakes the key wait; nothing is drawn
// in a handler.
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
// The read end of the wake-up pipe, for poll.
int wakeFd();
struct WakeUps {
  bool resized = false;
  // The process was stopped and continued: the terminal's modes and screen may be the shell's.
  bool continued = false;
};
// What happened since the last call; empties the pipe.
WakeUps takeWakeUps();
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

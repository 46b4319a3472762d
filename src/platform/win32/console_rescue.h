// Giving the console back on every way out that does not pass through main's end: Ctrl+Break
// and closing the console window (as SIGINT and SIGHUP end the Linux program), logoff and
// shutdown, an unhandled exception, std::terminate. Ctrl+C is no way out while the program has
// the console: its event is turned into the key.
#pragma once

#include <windows.h>

namespace korvela::console_rescue {

struct SavedConsole {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE userBuffer = INVALID_HANDLE_VALUE;  // the screen buffer that was active
  DWORD inputMode = 0;
  CONSOLE_CURSOR_INFO cursor{};
};

// Installs the handlers (once) and gives them what they put back; call before the console is
// changed.
void arm(const SavedConsole& saved);
// Puts the console back once, whichever way comes first; safe from any thread.
void giveBack();
// Held while the program draws, so that a handler on another thread gives the console back
// between two calls, not in the middle of one.
void lock();
void unlock();

}  // namespace korvela::console_rescue

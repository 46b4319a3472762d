#include "console/console_state.h"

#include "console/failure.h"
#include "console/files.h"
#include "platform/signals.h"

namespace korvela {

ColourScheme colourScheme;
std::string lastKey;

namespace detail {

namespace {
// Every page blank, light grey on black.
ConsoleState freshState() {
  ConsoleState s;
  for (auto& page : s.pages) {
    for (std::size_t at = 0; at < page.size(); at += 2) {
      page[at] = ' ';
      page[at + 1] = 0x07;
    }
  }
  return s;
}
}  // namespace

ConsoleState& state() {
  static ConsoleState s = freshState();
  return s;
}

Terminal& terminal() {
  if (!state().terminal) raiseFailure(error::internalError);
  return *state().terminal;
}

}  // namespace detail

using detail::state;

void attachTerminal(Terminal& terminal) {
  // From the first screen on, not only from the first file: a signal that a file-size limit
  // sends at any time must not end the program with the terminal still raw.
  ignoreFileSizeSignal();
  state().terminal = &terminal;
}
void detachTerminal() {
  state().terminal = nullptr;
}

void resetConsole() {
  // A run that ended inside a file operation leaves its files open; the next one starts clean.
  try {
    closeAllFiles();
  } catch (const Failure&) {
  }
  Terminal* kept = state().terminal;
  state() = detail::freshState();
  state().terminal = kept;
  colourScheme = ColourScheme{};
  lastKey.clear();
}

}  // namespace korvela

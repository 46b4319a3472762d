// The platform boundary: the one narrow interface through which the console layer reaches the
// machine. The product implements it on a real terminal; the tests with a script of keys.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace korvela {

inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;
// Keys beyond this many waiting are dropped by every backend: a flood of input cannot grow a queue.
inline constexpr std::size_t maxQueuedKeys = 1024;

// 25 rows of 80 cells of two bytes: character code, then attribute.
using ScreenPage = std::array<std::uint8_t, screenRows * screenColumns * 2>;

// A key as the PC keyboard delivers it: a character (CP866 code), or code 0 and a scan code.
struct TerminalKey {
  std::uint8_t code = 0;
  std::uint8_t scan = 0;

  static constexpr TerminalKey character(std::uint8_t c) { return {c, 0}; }
  static constexpr TerminalKey extended(std::uint8_t s) { return {0, s}; }
  constexpr bool isExtended() const { return code == 0; }
  friend constexpr bool operator==(TerminalKey, TerminalKey) = default;
};

enum class CursorShape { underline, halfBlock };

struct CursorView {
  int row = 1;     // 1..25
  int column = 1;  // 1..80
  bool visible = false;
  CursorShape shape = CursorShape::underline;
  friend bool operator==(const CursorView&, const CursorView&) = default;
};

// One pixel a byte, colour 0-3, 320 by 200, row after row.
using GraphicsPixels = std::array<std::uint8_t, 320 * 200>;

// What the user sees: page 0 and the cursor, or the graphics surface while in graphics mode.
struct Frame {
  const ScreenPage& text;
  CursorView cursor;
  const GraphicsPixels* graphics = nullptr;
};

using Nanoseconds = std::chrono::nanoseconds;

// A wait's timeout in whole milliseconds, rounded up so that a wait never ends just short of its
// moment and spins on the remainder; none below 0, none above a day.
int waitMilliseconds(Nanoseconds d);

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Brings the terminal up to date with the frame; an unchanged frame costs a compare.
  virtual void present(const Frame& frame) = 0;
  // The next key if one is there, without waiting.
  virtual std::optional<TerminalKey> pollKey() = 0;
  // Drops every key typed and not yet taken (as pollKey would take them, one after another).
  virtual void discardTypedKeys();
  // Blocks until a key arrives.
  virtual TerminalKey waitForKey() = 0;
  // A pause of at most `duration`, cut short when input arrives.
  virtual void idle(Nanoseconds duration) = 0;
  // A pause that input does not cut short.
  virtual void sleepFor(Nanoseconds duration) = 0;
  // Monotonic time since an arbitrary origin: the machine's steady clock unless a terminal keeps
  // time of its own.
  virtual Nanoseconds now();
  // The local time of day since midnight.
  virtual Nanoseconds timeOfDay();
  // The moment now, since 1970-01-01 00:00 UTC, which the local date and time of day show.
  virtual Nanoseconds wallClock();
  // Whether the terminal shows the 16 colours; one without them shows reverse and bold only.
  virtual bool showsColours() const { return true; }
  virtual void ringBell() = 0;
  // Starts a tone and returns at once; it sounds for `duration` on its own.
  virtual void startTone(int frequency, Nanoseconds duration) = 0;
};

// The terminal went away (hung up, closed, end of input): the program must end. Not a
// std::exception, so that nothing on the way to main mistakes it for a failure to handle.
struct TerminalLost {};

}  // namespace korvela

// Terminal key sequences to PC keys. Pure: bytes and the time they arrived go in, keys come
// out; whether a lone Esc is the Esc key or the start of a sequence is decided by those times.
// Accepts any byte sequence; its state and its queue of keys are bounded.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal.h"

namespace korvela {

// How long an Esc waits for the rest of a sequence before it counts as the Esc key: long
// enough for a key sequence that a slow or jittery link splits to come together again, short
// enough that Esc still answers at once (the wait vi and vim use by default).
inline constexpr Nanoseconds defaultEscDelay = std::chrono::milliseconds(100);

// After an Esc has been decided, how long the rest of its sequence may still come late: such a
// rest is dropped, not typed. Bytes that turn out to form no sequence count as typed after all.
inline constexpr Nanoseconds orphanWindow = std::chrono::seconds(1);

// The longest Esc wait ESCDELAY may ask for: a longer one makes Esc seem dead and joins the next
// key to it.
inline constexpr Nanoseconds longestEscDelay = std::chrono::milliseconds(1000);

// The Esc wait from the ESCDELAY variable's milliseconds, as curses programs read it; the
// default when it is unset, not a whole number or beyond 0..1000.
Nanoseconds escDelayFrom(const char* milliseconds);

class KeyDecoder {
 public:
  static constexpr std::size_t maxQueued = maxQueuedKeys;

  explicit KeyDecoder(Nanoseconds escDelay = defaultEscDelay) : escDelay_(escDelay) {}

  // Bytes that arrived at `at`; first decides whatever was already due by then.
  void feed(std::string_view bytes, Nanoseconds at);
  std::optional<TerminalKey> next();
  bool hasKey() const { return !keys_.empty(); }
  // When an unfinished Esc sequence must be decided, if one is waiting.
  std::optional<Nanoseconds> deadline() const;
  // Decides an unfinished Esc sequence whose deadline has passed by `now`.
  void expire(Nanoseconds now);

 private:
  enum class State {
    ground,
    esc,
    escEsc,
    csi,
    csiBracket,
    ss3,
    mouse,      // the three bytes of an X10 mouse report
    string,     // an OSC or DCS string, up to BEL or ST
    stringEsc,  // an Esc inside a string: ST when a backslash follows
    utf8
  };

  // A late rest is held this long at most before it counts as typed; a string's bytes too.
  static constexpr std::size_t maxHeld = 64;

  // Handles one byte; false when the byte ended the current sequence and must be read again.
  bool step(std::uint8_t b);
  // The byte in each state, as step answers.
  bool onGround(std::uint8_t b);
  bool onEsc(std::uint8_t b);
  bool onEscEsc(std::uint8_t b);
  bool onCsi(std::uint8_t b);
  bool onCsiBracket(std::uint8_t b);
  bool onSs3(std::uint8_t b);
  bool onMouse(std::uint8_t b);
  bool onString(std::uint8_t b);
  bool onStringEsc(std::uint8_t b);
  bool onUtf8(std::uint8_t b);
  bool startUtf8(std::uint8_t lead, bool alt);
  void startSequence(State s, bool alt);
  void startString(std::uint8_t introducer);
  TerminalKey stringAltKey() const;
  // A string broken off by a key: Alt with its introducer, and what it held counts as typed.
  bool breakOffString();
  void finishUtf8();
  // A whole sequence has arrived: its key, unless it is the late rest of a decided one.
  void complete(std::optional<TerminalKey> key);
  // An unfinished sequence that stops: a bare `ESC [` or `ESC O` is Alt+[ or Alt+O.
  void abandonSequence();
  // The byte cannot go on with the sequence; it is read again on its own.
  bool breakOff();
  // The first byte after a decided Esc may begin the late rest of its sequence.
  void resumeLateRest(std::uint8_t b, Nanoseconds at);
  // Held bytes that formed no sequence, read again as typed.
  void releaseHeld();
  void emit(TerminalKey key);

  Nanoseconds escDelay_;
  State state_ = State::ground;
  Nanoseconds lastByteAt_{0};
  bool alt_ = false;  // the sequence or character came after an extra Esc
  std::array<char, 16> params_{};
  std::size_t paramLength_ = 0;
  bool unknown_ = false;  // the sequence will be consumed and ignored
  int mouseBytes_ = 0;
  std::uint8_t stringIntroducer_ = 0;  // ']' or 'P'
  bool stringEmpty_ = true;
  bool stringLong_ = false;  // more than is held: a terminal's, never typing
  std::array<char, 4> utf8_{};
  std::size_t utf8Length_ = 0;
  std::size_t utf8Needed_ = 0;
  // The state a sequence was in when its Esc was decided, until the next byte or the window's
  // end; while `late_`, the bytes are that sequence's rest and are held, not typed.
  std::optional<State> decided_;
  Nanoseconds lateUntil_{0};
  bool late_ = false;
  // A string's bytes so far; or, while `late_`, the late rest of a decided sequence.
  std::string held_;
  std::deque<TerminalKey> keys_;
};

}  // namespace korvela

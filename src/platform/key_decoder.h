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
#include <string_view>

#include "platform/terminal.h"

namespace korvela {

// How long an Esc waits for the rest of a sequence before it counts as the Esc key.
inline constexpr Nanoseconds escDelay = std::chrono::milliseconds(25);

class KeyDecoder {
 public:
  // Keys beyond this many waiting are dropped: a flood of input cannot grow the queue.
  static constexpr std::size_t maxQueued = 1024;

  // Bytes that arrived at `at`; first decides whatever was already due by then.
  void feed(std::string_view bytes, Nanoseconds at);
  std::optional<TerminalKey> next();
  bool hasKey() const { return !keys_.empty(); }
  // When an unfinished Esc sequence must be decided, if one is waiting.
  std::optional<Nanoseconds> deadline() const;
  // Decides an unfinished Esc sequence whose deadline has passed by `now`.
  void expire(Nanoseconds now);

 private:
  enum class State { ground, esc, escEsc, csi, csiBracket, ss3, utf8 };

  // Handles one byte; false when the byte ended the current sequence and must be read again.
  bool step(std::uint8_t b);
  void ground(std::uint8_t b);
  bool startUtf8(std::uint8_t lead, bool alt);
  void startSequence(State s, bool alt);
  void finishCsi(std::uint8_t final);
  void finishSs3(std::uint8_t final);
  void finishUtf8();
  // An unfinished sequence that stops: a bare `ESC [` or `ESC O` is Alt+[ or Alt+O.
  void abandonSequence();
  void emit(TerminalKey key);

  State state_ = State::ground;
  Nanoseconds lastByteAt_{0};
  bool alt_ = false;  // the sequence or character came after an extra Esc
  std::array<char, 16> params_{};
  std::size_t paramLength_ = 0;
  bool unknown_ = false;  // the sequence will be consumed and ignored
  std::array<char, 4> utf8_{};
  std::size_t utf8Length_ = 0;
  std::size_t utf8Needed_ = 0;
  std::deque<TerminalKey> keys_;
};

}  // namespace korvela

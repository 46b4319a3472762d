#include "platform/key_decoder.h"

#include <algorithm>
#include <string_view>

#include "platform/character_key.h"
#include "platform/cp866.h"
#include "platform/key_sequences.h"
#include "platform/keys.h"

namespace korvela {

namespace {

constexpr std::uint8_t esc = 0x1B;
constexpr std::uint8_t bel = 0x07;

bool isPrintable(std::uint8_t b) {
  return b >= 0x20 && b < 0x7F;
}

std::size_t utf8Continuations(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return 0;  // a continuation byte, an overlong lead or no lead at all
}

}  // namespace

Nanoseconds escDelayFrom(const char* milliseconds) {
  if (milliseconds == nullptr || *milliseconds == '\0') return defaultEscDelay;
  const long longest =
      std::chrono::duration_cast<std::chrono::milliseconds>(longestEscDelay).count();
  long value = 0;
  for (const char* c = milliseconds; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return defaultEscDelay;
    value = std::min(value * 10 + (*c - '0'), longest + 1);
  }
  if (value > longest) return defaultEscDelay;
  return std::chrono::milliseconds(value);
}

void KeyDecoder::feed(std::string_view bytes, Nanoseconds at) {
  expire(at);
  for (char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    if (decided_) resumeLateRest(b, at);
    lastByteAt_ = at;
    while (!step(b)) {
    }
  }
}

std::optional<TerminalKey> KeyDecoder::next() {
  if (keys_.empty()) return std::nullopt;
  const auto key = keys_.front();
  keys_.pop_front();
  return key;
}

std::optional<Nanoseconds> KeyDecoder::deadline() const {
  if (state_ == State::ground || state_ == State::utf8) return std::nullopt;
  return lastByteAt_ + escDelay_;
}

void KeyDecoder::expire(Nanoseconds now) {
  const auto due = deadline();
  if (!due || now < *due) return;
  if (late_) {
    releaseHeld();  // the rest never came whole: what was held was typed
    return;
  }
  const auto decided = state_;
  switch (state_) {
    case State::esc:
      emit(TerminalKey::character(keyEsc));
      break;
    case State::escEsc:
      emit(TerminalKey::character(keyEsc));
      emit(TerminalKey::character(keyEsc));
      break;
    case State::string:
      // A bare `ESC ]` or `ESC P` is Alt with that key; a string cut short is dropped.
      if (stringEmpty_) emit(stringAltKey());
      held_.clear();
      break;
    case State::csi:
    case State::ss3:
      abandonSequence();
      break;
    default:
      break;  // the rest of a mouse report or of a string's ST: dropped
  }
  state_ = State::ground;
  decided_ = decided;
  lateUntil_ = *due + orphanWindow;
}

void KeyDecoder::resumeLateRest(std::uint8_t b, Nanoseconds at) {
  const auto decided = *decided_;
  decided_.reset();
  if (at >= lateUntil_ || state_ != State::ground) return;
  if (decided == State::esc || decided == State::escEsc) {
    // After a lone Esc only an introducer can begin a rest; anything else is a key of its own.
    if (b != '[' && b != 'O' && b != ']' && b != 'P') return;
    state_ = State::esc;
  } else {
    state_ = decided;  // carries on where the sequence stopped, its parameters and all
  }
  late_ = true;
  held_.clear();
}

void KeyDecoder::releaseHeld() {
  std::string bytes;
  bytes.swap(held_);
  late_ = false;
  state_ = State::ground;
  for (char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b == esc) continue;  // only a mouse report holds one, and it is no key
    while (!step(b)) {
    }
  }
}

void KeyDecoder::emit(TerminalKey key) {
  if (late_) return;  // the late rest of a sequence already decided
  if (keys_.size() < maxQueued) keys_.push_back(key);
}

void KeyDecoder::complete(std::optional<TerminalKey> key) {
  if (key) emit(*key);
  state_ = State::ground;
  late_ = false;
  held_.clear();
}

void KeyDecoder::startSequence(State s, bool alt) {
  state_ = s;
  alt_ = alt;
  paramLength_ = 0;
  unknown_ = false;
}

void KeyDecoder::startString(std::uint8_t introducer) {
  state_ = State::string;
  stringIntroducer_ = introducer;
  stringEmpty_ = true;
  stringLong_ = false;
  if (!late_) held_.clear();  // a late rest holds its introducer already
}

TerminalKey KeyDecoder::stringAltKey() const {
  return TerminalKey::extended(*altScanOfAscii(stringIntroducer_));
}

bool KeyDecoder::breakOffString() {
  if (late_) return breakOff();
  // A key no terminal puts into a string: this was Alt with ] or P, and then typing; unless
  // it ran too long for that, and is dropped.
  if (stringLong_)
    held_.clear();
  else
    emit(stringAltKey());
  releaseHeld();
  return false;
}

bool KeyDecoder::startUtf8(std::uint8_t lead, bool alt) {
  utf8Needed_ = utf8Continuations(lead);
  if (utf8Needed_ == 0) return false;
  utf8_[0] = static_cast<char>(lead);
  utf8Length_ = 1;
  alt_ = alt;
  state_ = State::utf8;
  return true;
}

void KeyDecoder::abandonSequence() {
  if (late_) {
    releaseHeld();
    return;
  }
  if (paramLength_ == 0 && !unknown_) {
    if (state_ == State::csi) emit(TerminalKey::extended(26));  // Alt+[
    if (state_ == State::ss3) emit(TerminalKey::extended(24));  // Alt+O
  }
  state_ = State::ground;
}

bool KeyDecoder::breakOff() {
  if (late_) {
    held_.pop_back();  // the byte that broke it is read again, not held
    releaseHeld();
  } else {
    state_ = State::ground;
  }
  return false;
}

bool KeyDecoder::step(std::uint8_t b) {
  if (late_) {
    if (held_.size() == maxHeld) {
      releaseHeld();  // too long for the rest of any sequence
      return false;
    }
    held_.push_back(static_cast<char>(b));
  }
  switch (state_) {
    case State::ground:
      return onGround(b);
    case State::esc:
      return onEsc(b);
    case State::escEsc:
      return onEscEsc(b);
    case State::csi:
      return onCsi(b);
    case State::csiBracket:
      return onCsiBracket(b);
    case State::ss3:
      return onSs3(b);
    case State::mouse:
      return onMouse(b);
    case State::string:
      return onString(b);
    case State::stringEsc:
      return onStringEsc(b);
    case State::utf8:
      return onUtf8(b);
  }
  return true;
}

bool KeyDecoder::onGround(std::uint8_t b) {
  if (b == esc) {
    state_ = State::esc;
  } else if (b >= 0x80) {
    startUtf8(b, false);  // a byte that starts no character is dropped
  } else if (b == 0x00) {
    emit(TerminalKey::extended(3));  // Ctrl+@, as the PC keyboard gives it
  } else if (b == 0x7F || b == 0x08) {
    emit(TerminalKey::character(keyBackspace));
  } else {
    emit(TerminalKey::character(b));  // Enter 13, Tab 9, Ctrl+letters and the printable
  }
  return true;
}

bool KeyDecoder::onEsc(std::uint8_t b) {
  state_ = State::ground;
  if (b == esc) {
    state_ = State::escEsc;
  } else if (b == '[') {
    startSequence(State::csi, false);
  } else if (b == 'O') {
    startSequence(State::ss3, false);
  } else if (b == ']' || b == 'P') {
    startString(b);  // OSC or DCS: a terminal's answer, never a key
  } else if (isPrintable(b)) {
    const auto s = altScanOfAscii(b);
    emit(s ? TerminalKey::extended(*s) : TerminalKey::character(b));
  } else if (b == 0x7F || b == 0x08) {
    emit(TerminalKey::extended(scan::altBackspace));
  } else if (b == 0x0D) {
    emit(TerminalKey::extended(scan::altEnter));
  } else if (b == 0x09) {
    emit(TerminalKey::extended(scan::altTab));
  } else if (b >= 0x80) {
    startUtf8(b, true);
  } else {
    emit(TerminalKey::character(keyEsc));
    return false;
  }
  return true;
}

bool KeyDecoder::onEscEsc(std::uint8_t b) {
  // ESC ESC [ ... is how some terminals send Alt with a cursor or function key.
  if (b == '[' || b == 'O') {
    startSequence(b == '[' ? State::csi : State::ss3, true);
    return true;
  }
  emit(TerminalKey::character(keyEsc));
  state_ = State::esc;
  return false;
}

bool KeyDecoder::onCsi(std::uint8_t b) {
  if (b == '[' && paramLength_ == 0 && !unknown_) {
    state_ = State::csiBracket;  // the Linux console's F1-F5
  } else if (b == 'M' && paramLength_ == 0 && !unknown_) {
    state_ = State::mouse;  // X10 mouse report: button, column, row
    mouseBytes_ = 3;
  } else if (b >= 0x30 && b <= 0x3F) {
    if (paramLength_ < params_.size())
      params_[paramLength_++] = static_cast<char>(b);
    else
      unknown_ = true;
  } else if (b == '$' || (b >= 0x40 && b <= 0x7E)) {
    // rxvt ends Shift forms with '$'
    complete(unknown_ ? std::nullopt
                      : csiSequenceKey(std::string_view(params_.data(), paramLength_), b, alt_));
  } else if (b >= 0x20 && b <= 0x2F) {
    unknown_ = true;  // intermediate bytes: no key uses them
  } else {
    if (late_) return breakOff();
    abandonSequence();
    return false;
  }
  return true;
}

bool KeyDecoder::onCsiBracket(std::uint8_t b) {
  if (!isPrintable(b)) return breakOff();
  complete(linuxFunctionKey(b, alt_));
  return true;
}

bool KeyDecoder::onSs3(std::uint8_t b) {
  if (b >= 0x30 && b <= 0x3F) {
    if (paramLength_ < params_.size())
      params_[paramLength_++] = static_cast<char>(b);
    else
      unknown_ = true;
  } else if (b >= 0x40 && b <= 0x7E) {
    complete(unknown_ ? std::nullopt
                      : ss3SequenceKey(std::string_view(params_.data(), paramLength_), b, alt_));
  } else {
    if (late_) return breakOff();
    abandonSequence();
    return false;
  }
  return true;
}

bool KeyDecoder::onMouse(std::uint8_t) {
  // Each byte is a value plus 32, and may be any byte at all.
  if (--mouseBytes_ == 0) complete(std::nullopt);
  return true;
}

bool KeyDecoder::onString(std::uint8_t b) {
  if (b == bel) {
    complete(std::nullopt);
  } else if (b == esc) {
    state_ = State::stringEsc;
    if (late_) held_.pop_back();  // an Esc that ends nothing is read again, not held
  } else if (b < 0x20) {
    return breakOffString();
  } else {
    stringEmpty_ = false;
    // Held in case it breaks off as typing; a string too long for that is a terminal's.
    if (!late_ && held_.size() < maxHeld)
      held_.push_back(static_cast<char>(b));
    else if (!late_)
      stringLong_ = true;
  }
  return true;
}

bool KeyDecoder::onStringEsc(std::uint8_t b) {
  if (b == '\\') {
    complete(std::nullopt);  // ST
    return true;
  }
  // The string is cut off by a key: its Esc is read again with this byte.
  state_ = State::string;
  breakOffString();
  state_ = State::esc;
  return false;
}

bool KeyDecoder::onUtf8(std::uint8_t b) {
  if ((b & 0xC0) != 0x80) {
    state_ = State::ground;  // the unfinished character is dropped
    return false;
  }
  utf8_[utf8Length_++] = static_cast<char>(b);
  if (utf8Length_ == utf8Needed_ + 1) finishUtf8();
  return true;
}

void KeyDecoder::finishUtf8() {
  state_ = State::ground;
  std::size_t i = 0;
  const auto c = decodeUtf8(std::string_view(utf8_.data(), utf8Length_), i);
  if (!c) return;
  if (alt_) {
    if (const auto s = altScanOfCyrillic(*c)) {
      emit(TerminalKey::extended(*s));
      return;
    }
  }
  if (const auto key = characterKey(*c)) emit(*key);
}

}  // namespace korvela

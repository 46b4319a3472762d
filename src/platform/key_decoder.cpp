#include "platform/key_decoder.h"

#include <algorithm>
#include <string_view>

#include "console/cp866.h"
#include "console/keys.h"
#include "platform/pc_key_forms.h"

namespace korvela {

namespace {

constexpr std::uint8_t esc = 0x1B;

using Named = NamedKey;
using Modifiers = KeyModifiers;

// xterm's modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4 + Meta 8 (Meta counts as Alt).
Modifiers modifiersFrom(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return {(bits & 1) != 0, (bits & 2) != 0 || (bits & 8) != 0, (bits & 4) != 0};
}

// The scan code of the PC key that carries an ASCII character, shifted forms included.
std::optional<std::uint8_t> altScanOfAscii(std::uint8_t c) {
  constexpr std::string_view rows[] = {"qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  constexpr std::string_view shiftedRows[] = {"QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
  constexpr std::uint8_t rowStart[] = {16, 30, 43};
  for (int r = 0; r < 3; ++r) {
    for (auto row : {rows[r], shiftedRows[r]}) {
      const auto at = row.find(static_cast<char>(c));
      if (at != std::string_view::npos) return static_cast<std::uint8_t>(rowStart[r] + at);
    }
  }
  constexpr std::string_view digits = "1234567890-=";
  constexpr std::string_view shiftedDigits = "!@#$%^&*()_+";
  for (auto row : {digits, shiftedDigits}) {
    const auto at = row.find(static_cast<char>(c));
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(scan::alt1 + at);
  }
  return std::nullopt;
}

// A Cyrillic letter by the key it lies on in the ЙЦУКЕН layout.
std::optional<std::uint8_t> altScanOfCyrillic(char32_t c) {
  if (c >= U'А' && c <= U'Я') c += U'а' - U'А';
  if (c == U'Ё') c = U'ё';
  constexpr std::u32string_view rows[] = {U"йцукенгшщзхъ", U"фывапролджэё", U"ячсмитьбю"};
  constexpr std::uint8_t rowStart[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r) {
    const auto at = rows[r].find(c);
    if (at != std::u32string_view::npos) return static_cast<std::uint8_t>(rowStart[r] + at);
  }
  return std::nullopt;
}

// A character the terminal sent as itself; the CP866 byte when it is one the keyboard delivers.
std::optional<TerminalKey> characterKey(char32_t c) {
  const auto b = cp866Byte(c);
  if (!b || *b < 0x20 || *b == 0x7F) return std::nullopt;
  return TerminalKey::character(*b);
}

std::size_t utf8Continuations(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return 0;  // a continuation byte, an overlong lead or no lead at all
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, Nanoseconds at) {
  expire(at);
  for (char c : bytes) {
    lastByteAt_ = at;
    while (!step(static_cast<std::uint8_t>(c))) {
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
  return lastByteAt_ + escDelay;
}

void KeyDecoder::expire(Nanoseconds now) {
  const auto due = deadline();
  if (!due || now < *due) return;
  if (state_ == State::esc) {
    emit(TerminalKey::character(keyEsc));
  } else if (state_ == State::escEsc) {
    emit(TerminalKey::character(keyEsc));
    emit(TerminalKey::character(keyEsc));
  } else {
    abandonSequence();
  }
  state_ = State::ground;
}

void KeyDecoder::emit(TerminalKey key) {
  if (keys_.size() < maxQueued) keys_.push_back(key);
}

void KeyDecoder::startSequence(State s, bool alt) {
  state_ = s;
  alt_ = alt;
  paramLength_ = 0;
  unknown_ = false;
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
  if (paramLength_ == 0 && !unknown_) {
    if (state_ == State::csi) emit(TerminalKey::extended(26));  // Alt+[
    if (state_ == State::ss3) emit(TerminalKey::extended(24));  // Alt+O
  }
  state_ = State::ground;
}

bool KeyDecoder::step(std::uint8_t b) {
  const bool printable = b >= 0x20 && b < 0x7F;
  switch (state_) {
    case State::ground:
      ground(b);
      return true;

    case State::esc:
      state_ = State::ground;
      if (b == esc) {
        state_ = State::escEsc;
      } else if (b == '[') {
        startSequence(State::csi, false);
      } else if (b == 'O') {
        startSequence(State::ss3, false);
      } else if (printable) {
        const auto s = altScanOfAscii(b);
        emit(s ? TerminalKey::extended(*s) : TerminalKey::character(b));
      } else if (b == 0x7F || b == 0x08) {
        emit(TerminalKey::extended(14));  // Alt+Backspace
      } else if (b == 0x0D) {
        emit(TerminalKey::extended(28));  // Alt+Enter
      } else if (b == 0x09) {
        emit(TerminalKey::extended(165));  // Alt+Tab
      } else if (b >= 0x80) {
        startUtf8(b, true);
      } else {
        emit(TerminalKey::character(keyEsc));
        return false;
      }
      return true;

    case State::escEsc:
      // ESC ESC [ ... is how some terminals send Alt with a cursor or function key.
      if (b == '[' || b == 'O') {
        startSequence(b == '[' ? State::csi : State::ss3, true);
        return true;
      }
      emit(TerminalKey::character(keyEsc));
      state_ = State::esc;
      return false;

    case State::csi:
      if (b == '[' && paramLength_ == 0 && !unknown_) {
        state_ = State::csiBracket;  // the Linux console's F1-F5
      } else if (b >= 0x30 && b <= 0x3F) {
        if (paramLength_ < params_.size())
          params_[paramLength_++] = static_cast<char>(b);
        else
          unknown_ = true;
      } else if (b == '$' || (b >= 0x40 && b <= 0x7E)) {
        finishCsi(b);  // rxvt ends Shift forms with '$'
      } else if (b >= 0x20 && b <= 0x2F) {
        unknown_ = true;  // intermediate bytes: no key uses them
      } else {
        abandonSequence();
        return false;
      }
      return true;

    case State::csiBracket:
      state_ = State::ground;
      if (b >= 'A' && b <= 'E') {
        emit(functionKey(b - 'A' + 1, {false, alt_, false}));
      } else if (!printable) {
        return false;
      }
      return true;

    case State::ss3:
      if (b >= 0x30 && b <= 0x3F) {
        if (paramLength_ < params_.size())
          params_[paramLength_++] = static_cast<char>(b);
        else
          unknown_ = true;
      } else if (b >= 0x40 && b <= 0x7E) {
        finishSs3(b);
      } else {
        abandonSequence();
        return false;
      }
      return true;

    case State::utf8:
      if ((b & 0xC0) != 0x80) {
        state_ = State::ground;  // the unfinished character is dropped
        return false;
      }
      utf8_[utf8Length_++] = static_cast<char>(b);
      if (utf8Length_ == utf8Needed_ + 1) finishUtf8();
      return true;
  }
  return true;
}

void KeyDecoder::ground(std::uint8_t b) {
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

namespace {

// Up to four numeric parameters; nothing when the text is not digits and semicolons.
struct Parameters {
  std::array<int, 4> value{};
  int count = 0;
};

std::optional<Parameters> parseParameters(std::string_view text) {
  Parameters p;
  if (text.empty()) return p;
  p.count = 1;
  for (char c : text) {
    if (c == ';') {
      if (p.count == static_cast<int>(p.value.size())) return std::nullopt;
      ++p.count;
    } else if (c >= '0' && c <= '9') {
      auto& v = p.value[static_cast<std::size_t>(p.count - 1)];
      v = std::min(v * 10 + (c - '0'), 9999);
    } else {
      return std::nullopt;  // private markers and sub-parameters belong to no key we know
    }
  }
  return p;
}

// The key of a letter-ended sequence common to CSI and SS3.
std::optional<TerminalKey> letterKey(std::uint8_t final, Modifiers m) {
  switch (final) {
    case 'A':
      return namedKey(Named::up, m);
    case 'B':
      return namedKey(Named::down, m);
    case 'C':
      return namedKey(Named::right, m);
    case 'D':
      return namedKey(Named::left, m);
    case 'H':
      return namedKey(Named::home, m);
    case 'F':
      return namedKey(Named::end, m);
    case 'P':
      return functionKey(1, m);
    case 'Q':
      return functionKey(2, m);
    case 'R':
      return functionKey(3, m);
    case 'S':
      return functionKey(4, m);
    default:
      return std::nullopt;
  }
}

std::optional<TerminalKey> rxvtArrow(std::uint8_t final, Modifiers m) {
  return letterKey(static_cast<std::uint8_t>(final - 'a' + 'A'), m);
}

// The numbered keys of `ESC [ n ~`.
std::optional<TerminalKey> tildeKey(int n, Modifiers m) {
  switch (n) {
    case 1:
    case 7:
      return namedKey(Named::home, m);
    case 2:
      return namedKey(Named::ins, m);
    case 3:
      return namedKey(Named::del, m);
    case 4:
    case 8:
      return namedKey(Named::end, m);
    case 5:
      return namedKey(Named::pgUp, m);
    case 6:
      return namedKey(Named::pgDn, m);
    default:
      break;
  }
  if (n >= 11 && n <= 15) return functionKey(n - 10, m);
  if (n >= 17 && n <= 21) return functionKey(n - 11, m);
  if (n == 23 || n == 24) return functionKey(n - 12, m);
  // F13-F20 of rxvt and the Linux console are Shift+F3..F10.
  constexpr int shifted[] = {25, 26, 28, 29, 31, 32, 33, 34};
  for (int i = 0; i < 8; ++i) {
    if (shifted[i] == n) return functionKey(3 + i, {true, m.alt, m.ctrl});
  }
  return std::nullopt;
}

}  // namespace

void KeyDecoder::finishCsi(std::uint8_t final) {
  state_ = State::ground;
  if (unknown_) return;
  const auto p = parseParameters(std::string_view(params_.data(), paramLength_));
  if (!p) return;
  const bool letter = final >= 0x40 && final != '~' && final != '^' && final != '$' && final != '@';
  // `ESC [ 1 ; 5 D` carries the modifier second; the older `ESC [ 5 D` as its only number.
  int modifier = p->count >= 2 ? p->value[1] : 1;
  if (letter && p->count == 1) modifier = p->value[0];
  auto m = modifiersFrom(modifier);
  m.alt = m.alt || alt_;
  std::optional<TerminalKey> key;
  if (final == 'Z') {
    key = TerminalKey::extended(scan::shiftTab);
  } else if (final >= 'a' && final <= 'd') {
    key = rxvtArrow(final, {true, m.alt, m.ctrl});
  } else if (letter) {
    key = letterKey(final, m);
  } else {
    // rxvt marks Ctrl with '^', Shift with '$' and both with '@' in place of '~'.
    if (final == '^' || final == '@') m.ctrl = true;
    if (final == '$' || final == '@') m.shift = true;
    key = tildeKey(p->count >= 1 ? p->value[0] : 0, m);
  }
  if (key) emit(*key);
}

void KeyDecoder::finishSs3(std::uint8_t final) {
  state_ = State::ground;
  if (unknown_) return;
  const auto p = parseParameters(std::string_view(params_.data(), paramLength_));
  if (!p) return;
  auto m = modifiersFrom(p->count >= 1 ? p->value[p->count - 1] : 1);
  m.alt = m.alt || alt_;
  if (final >= 'a' && final <= 'd') {
    if (const auto key = rxvtArrow(final, {m.shift, m.alt, true})) emit(*key);
    return;
  }
  if (const auto key = letterKey(final, m)) {
    emit(*key);
    return;
  }
  // The numeric keypad in application mode sends its characters this way.
  constexpr std::string_view keypadFinals = "MIjklmnopqrstuvwxyX";
  constexpr std::string_view keypadChars = "\r\t*+,-./0123456789=";
  const auto at = keypadFinals.find(static_cast<char>(final));
  if (at != std::string_view::npos)
    emit(TerminalKey::character(static_cast<std::uint8_t>(keypadChars[at])));
}

}  // namespace korvela

/*
 * Turns the parameter text, final byte and Alt flag that KeyDecoder has split out of a key
 * sequence into a TerminalKey, and finds the scan code behind a character typed with Alt. The CSI
 * and SS3 paths parse the text, work out the modifiers, then pick the key by the final byte or,
 * for '~' and its rxvt variants, by the first number. No state is kept between calls, and an empty
 * result from a sequence function makes the decoder consume the sequence without a key.
 */
#include "platform/key_sequences.h"

#include <algorithm>
#include <array>

#include "platform/keys.h"
#include "platform/pc_key_forms.h"

namespace korvela {

namespace {

using Named = NamedKey;
using Modifiers = KeyModifiers;

// xterm's modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4 + Meta 8 (Meta counts as Alt).
Modifiers modifiersFrom(int parameter) {
  // Parameter 5 leaves bits 4, Ctrl alone; 10 leaves 9, Shift with Alt. An omitted parameter
  // parses as 0 and, like 1, means no modifier.
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return {(bits & 1) != 0, (bits & 2) != 0 || (bits & 8) != 0, (bits & 4) != 0};
}

// Up to four numeric parameters; nothing when the text is not digits and semicolons.
struct Parameters {
  std::array<int, 4> value{};
  // 0 only for empty text; `;5` counts as two, with the first left at 0.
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
      // Capped at each digit, so a long run of digits cannot overflow int; 9999 is no key number
      // in tildeKey.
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
  // Callers check for 'a' to 'd' first and set the modifier that lower case stands for: Shift
  // after CSI, Ctrl after SS3.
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
  // The numbering skips 16 and 22, so each run has its own offset: 15 is F5, 17 is F6, 21 is F10
  // and 23 is F11.
  if (n >= 11 && n <= 15) return functionKey(n - 10, m);
  if (n >= 17 && n <= 21) return functionKey(n - 11, m);
  if (n == 23 || n == 24) return functionKey(n - 12, m);
  // F13-F20 of rxvt and the Linux console are Shift+F3..F10.
  constexpr int shifted[] = {25, 26, 28, 29, 31, 32, 33, 34};
  for (int i = 0; i < 8; ++i) {
    // Index 0 is F3, so 28 at index 2 gives Shift+F5. Shift is set whatever the parameter said;
    // Alt and Ctrl are kept.
    if (shifted[i] == n) return functionKey(3 + i, {true, m.alt, m.ctrl});
  }
  return std::nullopt;
}

}  // namespace

// The column within a row is added to the row's first scan code: 'x' is at 2 in the row from 43,
// so 45. A row and its shifted row must stay aligned character for character. KeyDecoder
// dereferences the result for ']' and 'P' without a check, so both must stay in the tables.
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

std::optional<std::uint8_t> altScanOfCyrillic(char32_t c) {
  if (c >= U'А' && c <= U'Я') c += U'а' - U'А';
  // Ё lies outside the range А to Я, so the shift above does not reach it.
  if (c == U'Ё') c = U'ё';
  constexpr std::u32string_view rows[] = {U"йцукенгшщзхъ", U"фывапролджэё", U"ячсмитьбю"};
  // The bottom row starts at 44, not 43 as in the ASCII table, because its first letter lies on
  // the key of 'z'.
  constexpr std::uint8_t rowStart[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r) {
    const auto at = rows[r].find(c);
    if (at != std::u32string_view::npos) return static_cast<std::uint8_t>(rowStart[r] + at);
  }
  return std::nullopt;
}

std::optional<TerminalKey> csiSequenceKey(std::string_view parameters, std::uint8_t final,
                                          bool alt) {
  const auto p = parseParameters(parameters);
  if (!p) return std::nullopt;
  const bool letter = final >= 0x40 && final != '~' && final != '^' && final != '$' && final != '@';
  // `ESC [ 1 ; 5 D` carries the modifier second; the older `ESC [ 5 D` as its only number.
  int modifier = p->count >= 2 ? p->value[1] : 1;
  // A lone number is the modifier before a letter but the key before '~': `ESC [ 5 D` is
  // Ctrl+Left, `ESC [ 5 ~` is PgUp.
  if (letter && p->count == 1) modifier = p->value[0];
  auto m = modifiersFrom(modifier);
  m.alt = m.alt || alt;
  if (final == 'Z') return TerminalKey::extended(scan::shiftTab);
  if (final >= 'a' && final <= 'd') return rxvtArrow(final, {true, m.alt, m.ctrl});
  if (letter) return letterKey(final, m);
  // rxvt marks Ctrl with '^', Shift with '$' and both with '@' in place of '~'.
  if (final == '^' || final == '@') m.ctrl = true;
  if (final == '$' || final == '@') m.shift = true;
  return tildeKey(p->count >= 1 ? p->value[0] : 0, m);
}

std::optional<TerminalKey> ss3SequenceKey(std::string_view parameters, std::uint8_t final,
                                          bool alt) {
  const auto p = parseParameters(parameters);
  if (!p) return std::nullopt;
  // The last number is the modifier, so `ESC O 5 P` and `ESC O 1 ; 5 P` are both Ctrl+F1.
  auto m = modifiersFrom(p->count >= 1 ? p->value[p->count - 1] : 1);
  m.alt = m.alt || alt;
  if (final >= 'a' && final <= 'd') return rxvtArrow(final, {m.shift, m.alt, true});
  if (const auto key = letterKey(final, m)) return key;
  // The numeric keypad in application mode sends its characters this way.
  constexpr std::string_view keypadFinals = "MIjklmnopqrstuvwxyX";
  constexpr std::string_view keypadChars = "\r\t*+,-./0123456789=";
  // The two strings pair up by position: 'p' is at 8, where '0' stands. Modifiers are dropped, as
  // the result is a plain character.
  const auto at = keypadFinals.find(static_cast<char>(final));
  if (at == std::string_view::npos) return std::nullopt;
  return TerminalKey::character(static_cast<std::uint8_t>(keypadChars[at]));
}

std::optional<TerminalKey> linuxFunctionKey(std::uint8_t final, bool alt) {
  if (final < 'A' || final > 'E') return std::nullopt;
  return functionKey(final - 'A' + 1, {false, alt, false});
}

}  // namespace korvela

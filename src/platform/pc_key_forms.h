// The PC scan codes of the cursor, editing and function keys, each plain, with Shift, with Ctrl
// and with Alt: what every backend's keyboard delivers.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keys.h"
#include "platform/terminal.h"

namespace korvela {

enum class NamedKey { home, up, pgUp, left, right, end, down, pgDn, ins, del };

struct KeyModifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

struct ScanSet {
  std::uint8_t plain, shift, ctrl, alt;
};

// Shift leaves the cursor keys as they are, as on the PC.
inline constexpr ScanSet navigationScans[] = {
    {scan::home, scan::home, scan::ctrlHome, scan::altHome},
    {scan::up, scan::up, scan::ctrlUp, scan::altUp},
    {scan::pgUp, scan::pgUp, scan::ctrlPgUp, scan::altPgUp},
    {scan::left, scan::left, scan::ctrlLeft, scan::altLeft},
    {scan::right, scan::right, scan::ctrlRight, scan::altRight},
    {scan::end, scan::end, scan::ctrlEnd, scan::altEnd},
    {scan::down, scan::down, scan::ctrlDown, scan::altDown},
    {scan::pgDn, scan::pgDn, scan::ctrlPgDn, scan::altPgDn},
    {scan::ins, scan::ins, scan::ctrlIns, scan::altIns},
    {scan::del, scan::del, scan::ctrlDel, scan::altDel},
};

constexpr ScanSet functionScans(int n) {  // n = 1..12
  if (n == 11) return {scan::f11, scan::shiftF11, scan::ctrlF11, scan::altF11};
  if (n == 12) return {scan::f12, scan::shiftF12, scan::ctrlF12, scan::altF12};
  const auto i = static_cast<std::uint8_t>(n - 1);
  return {static_cast<std::uint8_t>(scan::f1 + i), static_cast<std::uint8_t>(scan::shiftF1 + i),
          static_cast<std::uint8_t>(scan::ctrlF1 + i), static_cast<std::uint8_t>(scan::altF1 + i)};
}

// Alt is looked at first, then Ctrl, then Shift, as the PC keyboard does.
constexpr TerminalKey withModifiers(const ScanSet& s, KeyModifiers m) {
  return TerminalKey::extended(m.alt ? s.alt : m.ctrl ? s.ctrl : m.shift ? s.shift : s.plain);
}

constexpr TerminalKey namedKey(NamedKey k, KeyModifiers m) {
  return withModifiers(navigationScans[static_cast<int>(k)], m);
}

constexpr TerminalKey functionKey(int n, KeyModifiers m) {
  return withModifiers(functionScans(n), m);
}

enum class EditingKey { enter, esc, backspace, tab };

// Enter, Esc, Backspace and Tab: their control characters, Alt's own scan codes, Shift+Tab.
constexpr TerminalKey editingKey(EditingKey k, KeyModifiers m) {
  switch (k) {
    case EditingKey::enter:
      return TerminalKey::character(keyEnter);
    case EditingKey::esc:
      return m.alt ? TerminalKey::extended(scan::altEsc) : TerminalKey::character(keyEsc);
    case EditingKey::backspace:
      return m.alt ? TerminalKey::extended(scan::altBackspace)
                   : TerminalKey::character(keyBackspace);
    case EditingKey::tab:
      break;
  }
  if (m.alt) return TerminalKey::extended(scan::altTab);
  return m.shift && !m.ctrl ? TerminalKey::extended(scan::shiftTab)
                            : TerminalKey::character(keyTab);
}

// Alt with a character key gives the key's make code as its scan code (the digit row's are
// moved up to 120-131): the key's place, whatever the layout.
constexpr std::optional<std::uint8_t> altScanOfMakeCode(std::uint8_t s) {
  if ((s >= 16 && s <= 27) || (s >= 30 && s <= 41) || (s >= 43 && s <= 53)) return s;
  if (s >= 2 && s <= 13) return static_cast<std::uint8_t>(s - 2 + scan::alt1);
  return std::nullopt;
}

// Ctrl with a character key other than a letter, by the key's make code: the control code a
// terminal sends for it.
constexpr std::optional<TerminalKey> controlOfMakeCode(std::uint8_t s) {
  switch (s) {
    case 57:                            // Space
    case 3:                             // 2
      return TerminalKey::extended(3);  // Ctrl+@, the NUL character
    case 26:                            // [
      return TerminalKey::character(27);
    case 43:  // backslash
      return TerminalKey::character(28);
    case 27:  // ]
      return TerminalKey::character(29);
    case 7:  // 6
      return TerminalKey::character(30);
    case 12:  // -
      return TerminalKey::character(31);
    default:
      return std::nullopt;
  }
}

}  // namespace korvela

#include "platform/win32/console_keys.h"

#include <iterator>

#include "platform/character_key.h"
#include "platform/keys.h"
#include "platform/pc_key_forms.h"

namespace korvela {

namespace {

// The cursor and editing block by its make codes, which the keypad shares; they are the scan
// codes the plain keys carry as extended keys.
std::optional<NamedKey> navigationKey(std::uint16_t scanCode) {
  for (std::size_t k = 0; k < std::size(navigationScans); ++k)
    if (navigationScans[k].plain == scanCode) return static_cast<NamedKey>(k);
  return std::nullopt;
}

// F1..F10's make codes are their plain scan codes; F11 and F12 have make codes of their own.
std::optional<int> functionNumber(std::uint16_t scanCode) {
  if (scanCode >= scan::f1 && scanCode <= scan::f10) return scanCode - scan::f1 + 1;
  if (scanCode == 87) return 11;
  if (scanCode == 88) return 12;
  return std::nullopt;
}

// The scan code as a make code; 0, which is no key's, for one that cannot be.
std::uint8_t makeCodeOf(std::uint16_t scanCode) {
  return scanCode <= 0xFF ? static_cast<std::uint8_t>(scanCode) : 0;
}

// Ctrl with a character key: the control code a terminal sends for it; the letter by the
// layout's virtual key, which is the Latin one in Cyrillic layouts too.
std::optional<TerminalKey> controlKey(const ConsoleKeyPress& p) {
  if (p.virtualKey >= 'A' && p.virtualKey <= 'Z')
    return TerminalKey::character(static_cast<std::uint8_t>(p.virtualKey - 'A' + 1));
  return controlOfMakeCode(makeCodeOf(p.scanCode));
}

}  // namespace

std::optional<TerminalKey> keyFromConsolePress(const ConsoleKeyPress& p) {
  namespace cs = console_state;
  // AltGr comes as Right Alt with Left Ctrl: it types, and its Ctrl is none.
  const bool altGr = (p.state & cs::rightAlt) != 0;
  const bool leftAlt = (p.state & cs::leftAlt) != 0;
  const bool ctrl = (p.state & cs::rightCtrl) != 0 || ((p.state & cs::leftCtrl) != 0 && !altGr);
  const KeyModifiers m{(p.state & cs::shift) != 0, leftAlt || altGr, ctrl};
  // The keypad's keys are the cursor keys while they type nothing (NumLock off).
  if (const auto named = navigationKey(p.scanCode);
      named && ((p.state & cs::enhanced) || p.character == 0))
    return namedKey(*named, m);
  if (const auto n = functionNumber(p.scanCode)) return functionKey(*n, m);
  switch (p.scanCode) {  // their make codes
    case 28:
      return editingKey(EditingKey::enter, m);
    case 1:
      return editingKey(EditingKey::esc, m);
    case 14:
      return editingKey(EditingKey::backspace, m);
    case 15:
      return editingKey(EditingKey::tab, m);
    default:
      break;
  }
  if (altGr && !leftAlt) return characterKey(p.character);
  if (leftAlt) {
    if (p.scanCode == 57) return TerminalKey::character(' ');
    if (const auto s = altScanOfMakeCode(makeCodeOf(p.scanCode))) return TerminalKey::extended(*s);
    return std::nullopt;
  }
  if (ctrl) return controlKey(p);
  return characterKey(p.character);
}

}  // namespace korvela

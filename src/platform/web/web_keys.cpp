#include "platform/web/web_keys.h"

#include <array>

#include "platform/character_key.h"
#include "platform/cp866.h"
#include "platform/keys.h"
#include "platform/pc_key_forms.h"

namespace korvela {

namespace {

struct NamedKeyName {
  std::string_view name;
  NamedKey key;
};

// The cursor and editing keys by their code; the keypad's by the key they make, which says
// whether NumLock made a digit of it.
constexpr NamedKeyName navigationCodes[] = {
    {"Home", NamedKey::home},      {"ArrowUp", NamedKey::up},       {"PageUp", NamedKey::pgUp},
    {"ArrowLeft", NamedKey::left}, {"ArrowRight", NamedKey::right}, {"End", NamedKey::end},
    {"ArrowDown", NamedKey::down}, {"PageDown", NamedKey::pgDn},    {"Insert", NamedKey::ins},
    {"Delete", NamedKey::del}};

std::optional<NamedKey> navigationKey(std::string_view code, std::string_view key) {
  const std::string_view name = code.starts_with("Numpad") ? key : code;
  for (const auto& n : navigationCodes)
    if (n.name == name) return n.key;
  return std::nullopt;
}

std::optional<int> functionNumber(std::string_view code) {
  if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return std::nullopt;
  int n = 0;
  for (const char c : code.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > 12 || code[1] == '0') return std::nullopt;
  return n;
}

// The main block's keys by their PC make codes, from 1 (Esc) to 57 (Space): the key's place on
// the keyboard, whatever the layout.
constexpr std::array<std::string_view, 57> byMakeCode = {
    "Escape",      "Digit1", "Digit2", "Digit3",    "Digit4",      "Digit5",         "Digit6",
    "Digit7",      "Digit8", "Digit9", "Digit0",    "Minus",       "Equal",          "Backspace",
    "Tab",         "KeyQ",   "KeyW",   "KeyE",      "KeyR",        "KeyT",           "KeyY",
    "KeyU",        "KeyI",   "KeyO",   "KeyP",      "BracketLeft", "BracketRight",   "Enter",
    "ControlLeft", "KeyA",   "KeyS",   "KeyD",      "KeyF",        "KeyG",           "KeyH",
    "KeyJ",        "KeyK",   "KeyL",   "Semicolon", "Quote",       "Backquote",      "ShiftLeft",
    "Backslash",   "KeyZ",   "KeyX",   "KeyC",      "KeyV",        "KeyB",           "KeyN",
    "KeyM",        "Comma",  "Period", "Slash",     "ShiftRight",  "NumpadMultiply", "AltLeft",
    "Space"};

// The key's make code; 0, which is no key's, outside the main block.
std::uint8_t makeCodeOf(std::string_view code) {
  for (std::size_t i = 0; i < byMakeCode.size(); ++i)
    if (byMakeCode[i] == code) return static_cast<std::uint8_t>(i + 1);
  return 0;
}

// The one character of `key`, when it is one (the names of keys, "Enter", "Dead", are longer).
std::optional<char32_t> singleCharacter(std::string_view key) {
  std::size_t i = 0;
  const auto c = decodeUtf8(key, i);
  if (!c || i != key.size()) return std::nullopt;
  return c;
}

// Ctrl with a character key: the control code a terminal sends for it.
std::optional<TerminalKey> controlKey(std::string_view code, std::string_view key) {
  // The letter of the layout where it is a Latin one, else the letter of the key's place.
  if (const auto c = singleCharacter(key)) {
    if (*c >= 'a' && *c <= 'z')
      return TerminalKey::character(static_cast<std::uint8_t>(*c - 'a' + 1));
    if (*c >= 'A' && *c <= 'Z')
      return TerminalKey::character(static_cast<std::uint8_t>(*c - 'A' + 1));
  }
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return TerminalKey::character(static_cast<std::uint8_t>(code[3] - 'A' + 1));
  return controlOfMakeCode(makeCodeOf(code));
}

}  // namespace

std::optional<TerminalKey> keyFromKeyDown(const WebKeyDown& press) {
  const KeyModifiers m{press.shift, press.alt, press.ctrl};
  if (const auto named = navigationKey(press.code, press.key)) return namedKey(*named, m);
  if (const auto n = functionNumber(press.code)) return functionKey(*n, m);
  const std::string_view code = press.code;
  if (code == "Enter" || code == "NumpadEnter") return editingKey(EditingKey::enter, m);
  if (code == "Escape") return editingKey(EditingKey::esc, m);
  if (code == "Backspace") return editingKey(EditingKey::backspace, m);
  if (code == "Tab") return editingKey(EditingKey::tab, m);
  // Left Alt with a character key: its Alt scan code. AltGr types.
  const bool leftAlt = press.alt && !press.altGraph;
  if (leftAlt) {
    if (code == "Space") return TerminalKey::character(' ');
    if (const auto s = altScanOfMakeCode(makeCodeOf(code))) return TerminalKey::extended(*s);
    return std::nullopt;
  }
  if (press.ctrl && !press.altGraph) return controlKey(code, press.key);
  // The character the layout types; control codes come from key presses, never from text.
  if (const auto c = singleCharacter(press.key)) return characterKey(*c);
  return std::nullopt;
}

}  // namespace korvela

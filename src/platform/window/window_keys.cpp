#include "platform/window/window_keys.h"

#include "platform/character_key.h"
#include "platform/cp866.h"
#include "platform/keys.h"
#include "platform/pc_key_forms.h"

namespace korvela {

namespace {

KeyModifiers modifiersOf(Uint16 mod) {
  return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_ALT) != 0, (mod & KMOD_CTRL) != 0};
}

// The cursor and editing keys, each with the keypad key that stands for it when NumLock is off.
struct NavigationScancodes {
  SDL_Scancode key, keypad;
  NamedKey named;
};
constexpr NavigationScancodes navigationScancodes[] = {
    {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7, NamedKey::home},
    {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, NamedKey::up},
    {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, NamedKey::pgUp},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, NamedKey::left},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, NamedKey::right},
    {SDL_SCANCODE_END, SDL_SCANCODE_KP_1, NamedKey::end},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, NamedKey::down},
    {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, NamedKey::pgDn},
    {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0, NamedKey::ins},
    {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD, NamedKey::del},
};

std::optional<NamedKey> navigationKey(SDL_Scancode s, bool numLock) {
  for (const auto& k : navigationScancodes) {
    if (s == k.key) return k.named;
    // With NumLock the keypad types digits, through text events.
    if (s == k.keypad && !numLock) return k.named;
  }
  return std::nullopt;
}

std::optional<int> functionNumber(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return s - SDL_SCANCODE_F1 + 1;
  return std::nullopt;
}

// The main block's keys by their PC make codes, from 1 (Esc) to 57 (Space): the key's place on
// the keyboard, whatever the layout.
constexpr SDL_Scancode byMakeCode[] = {
    SDL_SCANCODE_ESCAPE,      SDL_SCANCODE_1,           SDL_SCANCODE_2,
    SDL_SCANCODE_3,           SDL_SCANCODE_4,           SDL_SCANCODE_5,
    SDL_SCANCODE_6,           SDL_SCANCODE_7,           SDL_SCANCODE_8,
    SDL_SCANCODE_9,           SDL_SCANCODE_0,           SDL_SCANCODE_MINUS,
    SDL_SCANCODE_EQUALS,      SDL_SCANCODE_BACKSPACE,   SDL_SCANCODE_TAB,
    SDL_SCANCODE_Q,           SDL_SCANCODE_W,           SDL_SCANCODE_E,
    SDL_SCANCODE_R,           SDL_SCANCODE_T,           SDL_SCANCODE_Y,
    SDL_SCANCODE_U,           SDL_SCANCODE_I,           SDL_SCANCODE_O,
    SDL_SCANCODE_P,           SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_RIGHTBRACKET,
    SDL_SCANCODE_RETURN,      SDL_SCANCODE_LCTRL,       SDL_SCANCODE_A,
    SDL_SCANCODE_S,           SDL_SCANCODE_D,           SDL_SCANCODE_F,
    SDL_SCANCODE_G,           SDL_SCANCODE_H,           SDL_SCANCODE_J,
    SDL_SCANCODE_K,           SDL_SCANCODE_L,           SDL_SCANCODE_SEMICOLON,
    SDL_SCANCODE_APOSTROPHE,  SDL_SCANCODE_GRAVE,       SDL_SCANCODE_LSHIFT,
    SDL_SCANCODE_BACKSLASH,   SDL_SCANCODE_Z,           SDL_SCANCODE_X,
    SDL_SCANCODE_C,           SDL_SCANCODE_V,           SDL_SCANCODE_B,
    SDL_SCANCODE_N,           SDL_SCANCODE_M,           SDL_SCANCODE_COMMA,
    SDL_SCANCODE_PERIOD,      SDL_SCANCODE_SLASH,       SDL_SCANCODE_RSHIFT,
    SDL_SCANCODE_KP_MULTIPLY, SDL_SCANCODE_LALT,        SDL_SCANCODE_SPACE};
static_assert(std::size(byMakeCode) == 57);

// The key's make code; 0, which is no key's, outside the main block.
std::uint8_t makeCodeOf(SDL_Scancode s) {
  for (std::size_t i = 0; i < std::size(byMakeCode); ++i)
    if (byMakeCode[i] == s) return static_cast<std::uint8_t>(i + 1);
  return 0;
}

// Ctrl with a character key: the control code a terminal sends for it.
std::optional<TerminalKey> controlKey(SDL_Scancode s, SDL_Keycode k) {
  // The letter of the layout where it is a Latin one, else the letter of the key's place.
  if (k >= SDLK_a && k <= SDLK_z)
    return TerminalKey::character(static_cast<std::uint8_t>(k - SDLK_a + 1));
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
    return TerminalKey::character(static_cast<std::uint8_t>(s - SDL_SCANCODE_A + 1));
  return controlOfMakeCode(makeCodeOf(s));
}

}  // namespace

bool isFullScreenSwitch(SDL_Scancode scancode, Uint16 modifiers) {
  return (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) &&
         (modifiers & KMOD_ALT) != 0 && (modifiers & (KMOD_CTRL | KMOD_SHIFT)) == 0;
}

bool dropsText(Uint16 modifiers) {
  return (modifiers & (KMOD_CTRL | KMOD_LALT)) != 0;
}

std::optional<TerminalKey> keyFromKeyDown(SDL_Scancode scancode, SDL_Keycode keycode,
                                          Uint16 modifiers) {
  const auto m = modifiersOf(modifiers);
  if (const auto named = navigationKey(scancode, (modifiers & KMOD_NUM) != 0))
    return namedKey(*named, m);
  if (const auto n = functionNumber(scancode)) return functionKey(*n, m);
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return editingKey(EditingKey::enter, m);
    case SDL_SCANCODE_ESCAPE:
      return editingKey(EditingKey::esc, m);
    case SDL_SCANCODE_BACKSPACE:
      return editingKey(EditingKey::backspace, m);
    case SDL_SCANCODE_TAB:
      return editingKey(EditingKey::tab, m);
    default:
      break;
  }
  // Left Alt with a character key: its Alt scan code. Right Alt is AltGr and types.
  if (modifiers & KMOD_LALT) {
    if (scancode == SDL_SCANCODE_SPACE) return TerminalKey::character(' ');
    if (const auto s = altScanOfMakeCode(makeCodeOf(scancode))) return TerminalKey::extended(*s);
    return std::nullopt;
  }
  if (m.ctrl) return controlKey(scancode, keycode);
  return std::nullopt;
}

std::vector<TerminalKey> keysFromText(std::string_view utf8) {
  std::vector<TerminalKey> keys;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = decodeUtf8(utf8, i);
    if (!c) continue;
    // Control codes come from key presses, never from text.
    if (const auto key = characterKey(*c)) keys.push_back(*key);
  }
  return keys;
}

}  // namespace korvela

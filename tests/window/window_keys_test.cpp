// The window's key map against the terminal's decoder: each key press, with its modifiers, must
// give what the terminal backend gives for the bytes xterm sends for the same press.
#include "platform/window/window_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/decoded_keys.h"

namespace korvela {
namespace {

constexpr Uint16 none = KMOD_NONE, shift = KMOD_LSHIFT, ctrl = KMOD_LCTRL, alt = KMOD_LALT,
                 numLock = KMOD_NUM;

using testing::decode;
using testing::show;

std::vector<TerminalKey> press(SDL_Scancode s, SDL_Keycode k, Uint16 mod) {
  const auto key = keyFromKeyDown(s, k, mod);
  return key ? std::vector{*key} : std::vector<TerminalKey>{};
}

struct Press {
  SDL_Scancode scancode;
  SDL_Keycode keycode;
  Uint16 modifiers;
  std::string_view xterm;  // what xterm sends for it
};

TEST(WindowKeys, PressesGiveWhatTheTerminalDecodes) {
  const Press presses[] = {
      // Function keys plain, with Shift, Ctrl and Alt; F11 and F12.
      {SDL_SCANCODE_F1, SDLK_F1, none, "\x1bOP"},
      {SDL_SCANCODE_F2, SDLK_F2, none, "\x1bOQ"},
      {SDL_SCANCODE_F3, SDLK_F3, none, "\x1bOR"},
      {SDL_SCANCODE_F4, SDLK_F4, none, "\x1bOS"},
      {SDL_SCANCODE_F5, SDLK_F5, none, "\x1b[15~"},
      {SDL_SCANCODE_F6, SDLK_F6, none, "\x1b[17~"},
      {SDL_SCANCODE_F9, SDLK_F9, none, "\x1b[20~"},
      {SDL_SCANCODE_F10, SDLK_F10, none, "\x1b[21~"},
      {SDL_SCANCODE_F11, SDLK_F11, none, "\x1b[23~"},
      {SDL_SCANCODE_F12, SDLK_F12, none, "\x1b[24~"},
      {SDL_SCANCODE_F1, SDLK_F1, shift, "\x1b[1;2P"},
      {SDL_SCANCODE_F10, SDLK_F10, shift, "\x1b[21;2~"},
      {SDL_SCANCODE_F2, SDLK_F2, ctrl, "\x1b[1;5Q"},
      {SDL_SCANCODE_F7, SDLK_F7, ctrl, "\x1b[18;5~"},
      {SDL_SCANCODE_F3, SDLK_F3, alt, "\x1b[1;3R"},
      {SDL_SCANCODE_F10, SDLK_F10, alt, "\x1b[21;3~"},
      {SDL_SCANCODE_F11, SDLK_F11, shift, "\x1b[23;2~"},
      {SDL_SCANCODE_F12, SDLK_F12, ctrl, "\x1b[24;5~"},
      {SDL_SCANCODE_F12, SDLK_F12, alt, "\x1b[24;3~"},
      {SDL_SCANCODE_F5, SDLK_F5, ctrl | shift, "\x1b[15;6~"},
      // Cursor and editing keys with their Ctrl and Alt forms; Shift leaves them alone.
      {SDL_SCANCODE_UP, SDLK_UP, none, "\x1b[A"},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, none, "\x1b[B"},
      {SDL_SCANCODE_RIGHT, SDLK_RIGHT, none, "\x1b[C"},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, none, "\x1b[D"},
      {SDL_SCANCODE_HOME, SDLK_HOME, none, "\x1b[H"},
      {SDL_SCANCODE_END, SDLK_END, none, "\x1b[F"},
      {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, none, "\x1b[5~"},
      {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, none, "\x1b[6~"},
      {SDL_SCANCODE_INSERT, SDLK_INSERT, none, "\x1b[2~"},
      {SDL_SCANCODE_DELETE, SDLK_DELETE, none, "\x1b[3~"},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, shift, "\x1b[1;2D"},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, ctrl, "\x1b[1;5D"},
      {SDL_SCANCODE_RIGHT, SDLK_RIGHT, alt, "\x1b[1;3C"},
      {SDL_SCANCODE_UP, SDLK_UP, ctrl, "\x1b[1;5A"},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, alt, "\x1b[1;3B"},
      {SDL_SCANCODE_HOME, SDLK_HOME, ctrl, "\x1b[1;5H"},
      {SDL_SCANCODE_END, SDLK_END, alt, "\x1b[1;3F"},
      {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, ctrl, "\x1b[5;5~"},
      {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, alt, "\x1b[6;3~"},
      {SDL_SCANCODE_INSERT, SDLK_INSERT, ctrl, "\x1b[2;5~"},
      {SDL_SCANCODE_DELETE, SDLK_DELETE, alt, "\x1b[3;3~"},
      {SDL_SCANCODE_DELETE, SDLK_DELETE, ctrl, "\x1b[3;5~"},
      // The keypad with NumLock off is the cursor keys, modifiers and all.
      {SDL_SCANCODE_KP_8, SDLK_KP_8, none, "\x1b[A"},
      {SDL_SCANCODE_KP_4, SDLK_KP_4, none, "\x1b[D"},
      {SDL_SCANCODE_KP_6, SDLK_KP_6, ctrl, "\x1b[1;5C"},
      {SDL_SCANCODE_KP_2, SDLK_KP_2, none, "\x1b[B"},
      {SDL_SCANCODE_KP_7, SDLK_KP_7, none, "\x1b[H"},
      {SDL_SCANCODE_KP_1, SDLK_KP_1, none, "\x1b[F"},
      {SDL_SCANCODE_KP_9, SDLK_KP_9, none, "\x1b[5~"},
      {SDL_SCANCODE_KP_3, SDLK_KP_3, alt, "\x1b[6;3~"},
      {SDL_SCANCODE_KP_0, SDLK_KP_0, none, "\x1b[2~"},
      {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, none, "\x1b[3~"},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, none, "\r"},
      // Enter, Esc, Backspace, Tab and Shift+Tab, plain and with modifiers.
      {SDL_SCANCODE_RETURN, SDLK_RETURN, none, "\r"},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, shift, "\r"},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, none, "\x1b"},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, none, "\x7f"},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, ctrl, "\x08"},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, alt, "\x1b\x7f"},
      {SDL_SCANCODE_TAB, SDLK_TAB, none, "\t"},
      {SDL_SCANCODE_TAB, SDLK_TAB, shift, "\x1b[Z"},
      {SDL_SCANCODE_TAB, SDLK_TAB, alt, "\x1b\t"},
      // Ctrl with a letter is its control code, by the layout's letter where it is Latin.
      {SDL_SCANCODE_A, SDLK_a, ctrl, "\x01"},
      {SDL_SCANCODE_C, SDLK_c, ctrl, "\x03"},
      {SDL_SCANCODE_Z, SDLK_z, ctrl | shift, "\x1a"},
      {SDL_SCANCODE_Q, SDLK_a, ctrl, "\x01"},         // AZERTY: A where the Q is
      {SDL_SCANCODE_Q, 0x439 /* й */, ctrl, "\x11"},  // Russian: the key's Latin letter
      {SDL_SCANCODE_SPACE, SDLK_SPACE, ctrl, std::string_view("\0", 1)},
      {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, ctrl, "\x1b"},
      {SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, ctrl, "\x1d"},
      // Alt with a character key: the Alt scan code of the key's place, in any layout.
      {SDL_SCANCODE_X, SDLK_x, alt, "\x1bx"},
      {SDL_SCANCODE_Q, SDLK_q, alt, "\x1bq"},
      {SDL_SCANCODE_P, SDLK_p, alt, "\x1bp"},
      {SDL_SCANCODE_A, SDLK_a, alt | shift,
       "\x1b"
       "A"},
      {SDL_SCANCODE_L, SDLK_l, alt, "\x1bl"},
      {SDL_SCANCODE_M, SDLK_m, alt, "\x1bm"},
      {SDL_SCANCODE_SLASH, SDLK_SLASH, alt, "\x1b/"},
      {SDL_SCANCODE_1, SDLK_1, alt,
       "\x1b"
       "1"},
      {SDL_SCANCODE_0, SDLK_0, alt,
       "\x1b"
       "0"},
      {SDL_SCANCODE_EQUALS, SDLK_EQUALS, alt, "\x1b="},
      {SDL_SCANCODE_Q, 0x439 /* й */, alt, "\x1b\xd0\xb9"},
      {SDL_SCANCODE_PERIOD, 0x44e /* ю */, alt, "\x1b\xd1\x8e"},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, alt, "\x1b "},
  };
  for (const auto& p : presses) {
    EXPECT_EQ(show(press(p.scancode, p.keycode, p.modifiers)), show(decode(p.xterm)))
        << "scancode " << p.scancode << " modifiers " << p.modifiers << " xterm "
        << ::testing::PrintToString(p.xterm);
  }
}

TEST(WindowKeys, WhereTheWindowKnowsBetterThanTheTerminal) {
  // A terminal cannot tell these apart from other keys; the window gives the PC's own.
  EXPECT_EQ(show(press(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, alt)), show({TerminalKey::extended(1)}));
  // Keys that make nothing: a plain character (its text event types it), the keypad's middle
  // key, keys the PC keyboard has no code for.
  for (const auto& [s, k, m] : {std::tuple{SDL_SCANCODE_A, SDLK_a, none},
                                {SDL_SCANCODE_A, SDLK_a, shift},
                                {SDL_SCANCODE_1, SDLK_1, none},
                                {SDL_SCANCODE_KP_5, SDLK_KP_5, none},
                                {SDL_SCANCODE_KP_8, SDLK_KP_8, numLock},
                                {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, shift},
                                {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, none},
                                {SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, none}})
    EXPECT_EQ(show(press(s, k, m)), "") << "scancode " << s;
  // Modifier state that is no modifier key changes nothing.
  EXPECT_EQ(show(press(SDL_SCANCODE_F1, SDLK_F1, KMOD_NUM | KMOD_CAPS)), show(decode("\x1bOP")));
  // NumLock off, keypad 8 is Up; on, it types 8 through its text event.
  EXPECT_EQ(show(press(SDL_SCANCODE_KP_8, SDLK_KP_8, none)), show(decode("\x1b[A")));
}

TEST(WindowKeys, TextIsTypedAsTheTerminalDecodesIt) {
  for (std::string_view text :
       {"0123456789", "abcXYZ ,.-+*/", "Привет, мир!", "ЁёЇїЎў№", "\xe2\x82\xac", "日本"}) {
    EXPECT_EQ(show(keysFromText(text)), show(decode(text))) << text;
  }
  // Malformed UTF-8 loses the broken character only.
  EXPECT_EQ(show(keysFromText("a\xd0z")),
            show({TerminalKey::character('a'), TerminalKey::character('z')}));
}

TEST(WindowKeys, CtrlAndLeftAltDropTheTextRightAltTypes) {
  EXPECT_FALSE(dropsText(none));
  EXPECT_FALSE(dropsText(shift | KMOD_CAPS | KMOD_NUM));
  EXPECT_FALSE(dropsText(KMOD_RALT));  // AltGr
  EXPECT_TRUE(dropsText(ctrl));
  EXPECT_TRUE(dropsText(KMOD_RCTRL));
  EXPECT_TRUE(dropsText(alt));
  // AltGr with a character key makes no key of its own: its text event types the character.
  EXPECT_EQ(show(press(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT)), "");
  EXPECT_TRUE(isFullScreenSwitch(SDL_SCANCODE_RETURN, alt));
  EXPECT_TRUE(isFullScreenSwitch(SDL_SCANCODE_RETURN, KMOD_RALT));
  EXPECT_FALSE(isFullScreenSwitch(SDL_SCANCODE_RETURN, none));
  EXPECT_FALSE(isFullScreenSwitch(SDL_SCANCODE_RETURN, alt | ctrl));
  EXPECT_FALSE(isFullScreenSwitch(SDL_SCANCODE_F1, alt));
}

}  // namespace
}  // namespace korvela

// The page's key map against the terminal's decoder, as the window's is: each key press of the
// browser, with its modifiers, must give what the terminal backend gives for the bytes xterm sends
// for the same press.
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/decoded_keys.h"

namespace korvela {
namespace {

using testing::decode;
using testing::show;

enum Modifier : unsigned { none = 0, shift = 1, ctrl = 2, alt = 4, altGraph = 8 };

std::vector<TerminalKey> press(std::string_view code, std::string_view key, unsigned m) {
  const auto k = keyFromKeyDown(
      {code, key, (m & shift) != 0, (m & ctrl) != 0, (m & alt) != 0, (m & altGraph) != 0});
  return k ? std::vector{*k} : std::vector<TerminalKey>{};
}

struct Press {
  std::string_view code;
  std::string_view key;
  unsigned modifiers;
  std::string_view xterm;  // what xterm sends for it
};

TEST(WebKeys, PressesGiveWhatTheTerminalDecodes) {
  const Press presses[] = {
      // Function keys plain, with Shift, Ctrl and Alt; F11 and F12.
      {"F1", "F1", none, "\x1bOP"},
      {"F2", "F2", none, "\x1bOQ"},
      {"F4", "F4", none, "\x1bOS"},
      {"F5", "F5", none, "\x1b[15~"},
      {"F9", "F9", none, "\x1b[20~"},
      {"F10", "F10", none, "\x1b[21~"},
      {"F11", "F11", none, "\x1b[23~"},
      {"F12", "F12", none, "\x1b[24~"},
      {"F1", "F1", shift, "\x1b[1;2P"},
      {"F10", "F10", shift, "\x1b[21;2~"},
      {"F2", "F2", ctrl, "\x1b[1;5Q"},
      {"F7", "F7", ctrl, "\x1b[18;5~"},
      {"F3", "F3", alt, "\x1b[1;3R"},
      {"F10", "F10", alt, "\x1b[21;3~"},
      {"F12", "F12", ctrl, "\x1b[24;5~"},
      {"F5", "F5", ctrl | shift, "\x1b[15;6~"},
      // Cursor and editing keys with their Ctrl and Alt forms; Shift leaves them alone.
      {"ArrowUp", "ArrowUp", none, "\x1b[A"},
      {"ArrowDown", "ArrowDown", none, "\x1b[B"},
      {"ArrowRight", "ArrowRight", none, "\x1b[C"},
      {"ArrowLeft", "ArrowLeft", none, "\x1b[D"},
      {"Home", "Home", none, "\x1b[H"},
      {"End", "End", none, "\x1b[F"},
      {"PageUp", "PageUp", none, "\x1b[5~"},
      {"PageDown", "PageDown", none, "\x1b[6~"},
      {"Insert", "Insert", none, "\x1b[2~"},
      {"Delete", "Delete", none, "\x1b[3~"},
      {"ArrowLeft", "ArrowLeft", shift, "\x1b[1;2D"},
      {"ArrowLeft", "ArrowLeft", ctrl, "\x1b[1;5D"},
      {"ArrowRight", "ArrowRight", alt, "\x1b[1;3C"},
      {"Home", "Home", ctrl, "\x1b[1;5H"},
      {"End", "End", alt, "\x1b[1;3F"},
      {"PageUp", "PageUp", ctrl, "\x1b[5;5~"},
      {"Delete", "Delete", ctrl, "\x1b[3;5~"},
      // The keypad with NumLock off is the cursor keys, modifiers and all; on, it types.
      {"Numpad8", "ArrowUp", none, "\x1b[A"},
      {"Numpad6", "ArrowRight", ctrl, "\x1b[1;5C"},
      {"Numpad7", "Home", none, "\x1b[H"},
      {"Numpad3", "PageDown", alt, "\x1b[6;3~"},
      {"Numpad0", "Insert", none, "\x1b[2~"},
      {"NumpadDecimal", "Delete", none, "\x1b[3~"},
      {"Numpad8", "8", none, "8"},
      {"NumpadDecimal", ".", none, "."},
      {"NumpadAdd", "+", none, "+"},
      {"NumpadEnter", "Enter", none, "\r"},
      // Enter, Esc, Backspace, Tab and Shift+Tab, plain and with modifiers.
      {"Enter", "Enter", none, "\r"},
      {"Enter", "Enter", shift, "\r"},
      {"Escape", "Escape", none, "\x1b"},
      {"Backspace", "Backspace", none, "\x7f"},
      {"Backspace", "Backspace", ctrl, "\x08"},
      {"Backspace", "Backspace", alt, "\x1b\x7f"},
      {"Tab", "Tab", none, "\t"},
      {"Tab", "Tab", shift, "\x1b[Z"},
      {"Tab", "Tab", alt, "\x1b\t"},
      // Characters as the layout types them, Cyrillic as its CP866 byte.
      {"KeyX", "x", none, "x"},
      {"KeyX", "X", shift, "X"},
      {"Digit5", "5", none, "5"},
      {"Period", ".", none, "."},
      {"Space", " ", none, " "},
      {"KeyQ", "й", none, "й"},
      {"Comma", "Б", shift, "Б"},
      {"Backquote", "ё", none, "ё"},
      {"Digit3", "№", shift, "№"},
      {"KeyE", "€", altGraph | ctrl | alt, ""},  // AltGr as Windows reports it; CP866 has no €
      {"KeyQ", "@", altGraph, "@"},
      // Ctrl with a letter is its control code, by the layout's letter where it is Latin.
      {"KeyA", "a", ctrl, "\x01"},
      {"KeyZ", "Z", ctrl | shift, "\x1a"},
      {"KeyQ", "a", ctrl, "\x01"},  // AZERTY: A where the Q is
      {"KeyQ", "й", ctrl, "\x11"},  // Russian: the key's Latin letter
      {"Space", " ", ctrl, std::string_view("\0", 1)},
      {"BracketLeft", "[", ctrl, "\x1b"},
      {"BracketRight", "]", ctrl, "\x1d"},
      // Alt with a character key: the Alt scan code of the key's place, in any layout.
      {"KeyX", "x", alt, "\x1bx"},
      {"KeyP", "p", alt, "\x1bp"},
      {"KeyA", "A", alt | shift,
       "\x1b"
       "A"},
      {"KeyM", "m", alt, "\x1bm"},
      {"Slash", "/", alt, "\x1b/"},
      {"Digit1", "1", alt,
       "\x1b"
       "1"},
      {"Equal", "=", alt, "\x1b="},
      {"KeyQ", "й", alt, "\x1b\xd0\xb9"},
      {"Period", "ю", alt, "\x1b\xd1\x8e"},
      {"Space", " ", alt, "\x1b "},
  };
  for (const auto& p : presses) {
    EXPECT_EQ(show(press(p.code, p.key, p.modifiers)), show(decode(p.xterm)))
        << p.code << " " << p.key << " modifiers " << p.modifiers;
  }
}

TEST(WebKeys, WhereThePageKnowsBetterThanTheTerminal) {
  // A terminal cannot tell Alt+Esc from two Escs; the page gives the PC's own, as the window does.
  EXPECT_EQ(show(press("Escape", "Escape", alt)), show({TerminalKey::extended(1)}));
  // Presses that make no key: modifiers alone, a dead key, the keypad's middle key with NumLock
  // off, keys the PC keyboard has no code for, names that only look like function keys.
  for (const auto& [code, key] : {std::pair{"ShiftLeft", "Shift"},
                                  {"AltRight", "AltGraph"},
                                  {"CapsLock", "CapsLock"},
                                  {"BracketLeft", "Dead"},
                                  {"Numpad5", "Clear"},
                                  {"PrintScreen", "PrintScreen"},
                                  {"F13", "F13"},
                                  {"F0", "F0"},
                                  {"Fn", "Fn"},
                                  {"", "Unidentified"}})
    EXPECT_EQ(show(press(code, key, none)), "") << code;
  EXPECT_EQ(show(press("IntlBackslash", "\\", alt)), "");
}

}  // namespace
}  // namespace korvela

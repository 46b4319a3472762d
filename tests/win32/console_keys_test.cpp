// The console's key map against the terminal's decoder: each key press, with its modifiers, must
// give what the terminal backend gives for the bytes xterm sends for the same press.
#include "platform/win32/console_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/decoded_keys.h"

namespace korvela {
namespace {

namespace cs = console_state;
constexpr std::uint32_t none = 0, shift = cs::shift, ctrl = cs::leftCtrl, alt = cs::leftAlt,
                        ext = cs::enhanced, altGr = cs::rightAlt | cs::leftCtrl;

using testing::decode;
using testing::show;

struct Press {
  std::uint16_t virtualKey;
  std::uint16_t scanCode;
  char16_t character;
  std::uint32_t state;
  std::string_view xterm;  // what xterm sends for it
};

std::vector<TerminalKey> press(const Press& p) {
  const auto key = keyFromConsolePress({p.virtualKey, p.scanCode, p.character, p.state});
  return key ? std::vector{*key} : std::vector<TerminalKey>{};
}

TEST(ConsoleKeys, PressesGiveWhatTheTerminalDecodes) {
  const Press presses[] = {
      // Function keys plain, with Shift, Ctrl and Alt; F11 and F12.
      {0x70, 59, 0, none, "\x1bOP"},
      {0x71, 60, 0, none, "\x1bOQ"},
      {0x72, 61, 0, none, "\x1bOR"},
      {0x74, 63, 0, none, "\x1b[15~"},
      {0x78, 67, 0, none, "\x1b[20~"},
      {0x79, 68, 0, none, "\x1b[21~"},
      {0x7A, 87, 0, none, "\x1b[23~"},
      {0x7B, 88, 0, none, "\x1b[24~"},
      {0x70, 59, 0, shift, "\x1b[1;2P"},
      {0x79, 68, 0, shift, "\x1b[21;2~"},
      {0x71, 60, 0, ctrl, "\x1b[1;5Q"},
      {0x76, 65, 0, cs::rightCtrl, "\x1b[18;5~"},
      {0x72, 61, 0, alt, "\x1b[1;3R"},
      {0x79, 68, 0, alt, "\x1b[21;3~"},
      {0x7A, 87, 0, shift, "\x1b[23;2~"},
      {0x7B, 88, 0, ctrl, "\x1b[24;5~"},
      {0x7B, 88, 0, alt, "\x1b[24;3~"},
      {0x74, 63, 0, ctrl | shift, "\x1b[15;6~"},
      // The cursor block (enhanced keys) with Ctrl and Alt; Shift leaves it alone.
      {0x26, 72, 0, ext, "\x1b[A"},
      {0x28, 80, 0, ext, "\x1b[B"},
      {0x27, 77, 0, ext, "\x1b[C"},
      {0x25, 75, 0, ext, "\x1b[D"},
      {0x24, 71, 0, ext, "\x1b[H"},
      {0x23, 79, 0, ext, "\x1b[F"},
      {0x21, 73, 0, ext, "\x1b[5~"},
      {0x22, 81, 0, ext, "\x1b[6~"},
      {0x2D, 82, 0, ext, "\x1b[2~"},
      {0x2E, 83, 0, ext, "\x1b[3~"},
      {0x25, 75, 0, ext | shift, "\x1b[1;2D"},
      {0x25, 75, 0, ext | ctrl, "\x1b[1;5D"},
      {0x27, 77, 0, ext | alt, "\x1b[1;3C"},
      {0x26, 72, 0, ext | ctrl, "\x1b[1;5A"},
      {0x24, 71, 0, ext | ctrl, "\x1b[1;5H"},
      {0x23, 79, 0, ext | alt, "\x1b[1;3F"},
      {0x21, 73, 0, ext | ctrl, "\x1b[5;5~"},
      {0x2E, 83, 0, ext | ctrl, "\x1b[3;5~"},
      // The keypad with NumLock off (it types nothing) is the cursor keys, modifiers and all.
      {0x26, 72, 0, none, "\x1b[A"},
      {0x27, 77, 0, ctrl, "\x1b[1;5C"},
      {0x24, 71, 0, none, "\x1b[H"},
      {0x22, 81, 0, alt, "\x1b[6;3~"},
      {0x2E, 83, 0, none, "\x1b[3~"},
      {0x0D, 28, u'\r', ext, "\r"},
      // Enter, Esc, Backspace, Tab and Shift+Tab, plain and with modifiers.
      {0x0D, 28, u'\r', none, "\r"},
      {0x0D, 28, u'\r', shift, "\r"},
      {0x1B, 1, 0x1B, none, "\x1b"},
      {0x08, 14, 0x08, none, "\x7f"},
      {0x08, 14, 0x7F, ctrl, "\x08"},
      {0x08, 14, 0x08, alt, "\x1b\x7f"},
      {0x09, 15, u'\t', none, "\t"},
      {0x09, 15, u'\t', shift, "\x1b[Z"},
      // Ctrl with a letter is its control code, by the layout's virtual key.
      {'A', 30, 0x01, ctrl, "\x01"},
      {'C', 46, 0x03, ctrl, "\x03"},
      {'Z', 44, 0x1A, ctrl | shift, "\x1a"},
      {'Q', 16, 0x11, cs::rightCtrl, "\x11"},  // Russian layout: the key's Latin letter
      {0x20, 57, u' ', ctrl, std::string_view("\0", 1)},
      {0xDB, 26, 0x1B, ctrl, "\x1b"},
      {0xDD, 27, 0x1D, ctrl, "\x1d"},
      // Left Alt with a character key: the Alt scan code of the key's place, in any layout.
      {'X', 45, u'x', alt, "\x1bx"},
      {'Q', 16, u'q', alt, "\x1bq"},
      {'P', 25, u'p', alt, "\x1bp"},
      {'A', 30, u'A', alt | shift,
       "\x1b"
       "A"},
      {'L', 38, u'l', alt, "\x1bl"},
      {'M', 50, u'm', alt, "\x1bm"},
      {0xBF, 53, u'/', alt, "\x1b/"},
      {'1', 2, u'1', alt,
       "\x1b"
       "1"},
      {'0', 11, u'0', alt,
       "\x1b"
       "0"},
      {0xBB, 13, u'=', alt, "\x1b="},
      {'Q', 16, u'й', alt, "\x1b\xd0\xb9"},
      {0xBE, 52, u'ю', alt, "\x1b\xd1\x8e"},
      {0x20, 57, u' ', alt, "\x1b "},
      // What the layout types: Latin, Cyrillic, digits from the keypad with NumLock on.
      {'A', 30, u'a', none, "a"},
      {'A', 30, u'A', shift, "A"},
      {'Q', 16, u'й', none, "й"},
      {0xBC, 51, u'Б', shift, "Б"},
      {0xC0, 41, u'ё', none, "ё"},
      {0x67, 71, u'7', cs::numLock, "7"},
      {0x6B, 78, u'+', none, "+"},
      {0x6F, 53, u'/', ext, "/"},
      // AltGr types what the layout puts there, as the window's Right Alt does.
      {'Q', 16, u'@', altGr, "@"},
      {'E', 18, u'€', altGr, ""},  // not in the code page
  };
  for (const auto& p : presses) {
    EXPECT_EQ(show(press(p)), show(decode(p.xterm)))
        << "scan " << p.scanCode << " state " << p.state << " xterm "
        << ::testing::PrintToString(p.xterm);
  }
}

TEST(ConsoleKeys, WhereTheConsoleKnowsBetterThanTheTerminal) {
  EXPECT_EQ(show(press({0x1B, 1, 0x1B, alt, ""})), show({TerminalKey::extended(1)}));
  EXPECT_EQ(show(press({0x09, 15, u'\t', alt, ""})), show({TerminalKey::extended(165)}));
  // Keys that make nothing: modifiers alone, the keypad's middle key, keys the PC has no code
  // for.
  for (const Press& p : {Press{0x10, 42, 0, shift, ""}, Press{0x11, 29, 0, ctrl, ""},
                         Press{0x12, 56, 0, alt, ""}, Press{0x14, 58, 0, cs::capsLock, ""},
                         Press{0x0C, 76, 0, none, ""}, Press{0x5B, 91, 0, ext, ""}})
    EXPECT_EQ(show(press(p)), "") << "scan " << p.scanCode;
  // Lock states change nothing.
  EXPECT_EQ(show(press({0x70, 59, 0, cs::numLock | cs::capsLock, ""})), show(decode("\x1bOP")));
}

}  // namespace
}  // namespace korvela

// The browser's keyboard events as the PC keys the terminal backend delivers, as the window takes
// SDL's. Pure: an event's code (the key's place), key (what the layout makes of it) and modifiers
// in, a key out; no page needed.
#pragma once

#include <optional>
#include <string_view>

#include "platform/terminal.h"

namespace korvela {

struct WebKeyDown {
  std::string_view code;  // KeyboardEvent.code: "KeyQ", "Digit1", "F1", "ArrowLeft", "Numpad7"…
  std::string_view key;   // KeyboardEvent.key: "й", "1", "F1", "ArrowLeft", "Home"…
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  // AltGr held (KeyboardEvent.getModifierState("AltGraph"), or the right Alt): it types, where
  // some systems report it as Ctrl and Alt as well.
  bool altGraph = false;
};

// The key a key press makes: a cursor, function or editing key with its modifiers, Ctrl or left
// Alt with a character key (by the key's place, in any layout), or the character the layout
// types, as its CP866 byte. Nothing for a press the PC keyboard has no key for (a modifier alone,
// a dead key, a character CP866 lacks).
std::optional<TerminalKey> keyFromKeyDown(const WebKeyDown& press);

}  // namespace korvela

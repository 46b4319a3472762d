// SDL's keyboard events as the PC keys the terminal backend delivers. Pure: an event's scancode,
// key code and modifiers in, keys out; no window needed.
#pragma once

#include <SDL_keyboard.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/terminal.h"

namespace korvela {

// The key a key press makes by itself, or nothing when it makes none (a plain character comes
// from the text event that follows it). SDL scancodes are USB usage numbers, not PC scan codes.
std::optional<TerminalKey> keyFromKeyDown(SDL_Scancode scancode, SDL_Keycode keycode,
                                          Uint16 modifiers);
// Whether the press is the full-screen switch (Alt+Enter) rather than a key for the program.
bool isFullScreenSwitch(SDL_Scancode scancode, Uint16 modifiers);
// Whether the text event that follows a press with these modifiers is dropped: a Ctrl or Alt
// combination is delivered by keyFromKeyDown alone. Right Alt is AltGr here, which types.
bool dropsText(Uint16 modifiers);
// The characters of a text event (UTF-8) that code page 866 holds, as character keys.
std::vector<TerminalKey> keysFromText(std::string_view utf8);

}  // namespace korvela

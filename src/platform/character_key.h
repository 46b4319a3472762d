// A character typed or pasted as the PC key that delivers it: what the terminal's decoder, the
// window and the Windows console all hand on for a character.
#pragma once

#include <optional>

#include "platform/terminal.h"

namespace korvela {

// The CP866 byte of a character the keyboard delivers; nothing for a control code or a
// character code page 866 does not hold.
std::optional<TerminalKey> characterKey(char32_t c);

}  // namespace korvela

// Which PC key a terminal key sequence stands for: the CSI and SS3 forms of xterm, tmux,
// screen, rxvt and the Linux console, and Alt with a character.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/terminal.h"

namespace korvela {

// The key of `ESC [ parameters final`, or nothing for a sequence no key sends; `alt` when an
// extra Esc came before it.
std::optional<TerminalKey> csiSequenceKey(std::string_view parameters, std::uint8_t final,
                                          bool alt);
// The same for `ESC O parameters final`, the numeric keypad in application mode included.
std::optional<TerminalKey> ss3SequenceKey(std::string_view parameters, std::uint8_t final,
                                          bool alt);
// The Linux console's F1-F5, `ESC [ [ A` to `ESC [ [ E`.
std::optional<TerminalKey> linuxFunctionKey(std::uint8_t final, bool alt);

// The scan code of the PC key that carries an ASCII character, shifted forms included.
std::optional<std::uint8_t> altScanOfAscii(std::uint8_t c);
// A Cyrillic letter by the key it lies on in the ЙЦУКЕН layout.
std::optional<std::uint8_t> altScanOfCyrillic(char32_t c);

}  // namespace korvela

// The Windows console's key events as the PC keys the terminal backend delivers. Pure: the
// fields of a key-down record in, a key out; the control-state bits are Windows' own, so that
// the map is tested anywhere.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/terminal.h"

namespace korvela {

// The dwControlKeyState bits of a KEY_EVENT_RECORD.
namespace console_state {
inline constexpr std::uint32_t rightAlt = 0x0001;
inline constexpr std::uint32_t leftAlt = 0x0002;
inline constexpr std::uint32_t rightCtrl = 0x0004;
inline constexpr std::uint32_t leftCtrl = 0x0008;
inline constexpr std::uint32_t shift = 0x0010;
inline constexpr std::uint32_t numLock = 0x0020;
inline constexpr std::uint32_t capsLock = 0x0080;
inline constexpr std::uint32_t enhanced = 0x0100;
}  // namespace console_state

struct ConsoleKeyPress {
  std::uint16_t virtualKey = 0;
  std::uint16_t scanCode = 0;  // the PC make code
  char16_t character = 0;      // what the layout types, 0 for none
  std::uint32_t state = 0;
};

// The key a press makes, or nothing (a modifier alone, a key the PC has no code for).
std::optional<TerminalKey> keyFromConsolePress(const ConsoleKeyPress& press);

}  // namespace korvela

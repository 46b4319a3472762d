/*
 * Turns a Unicode character into the key for its CP866 byte.
 */
#include "platform/character_key.h"

#include "platform/cp866.h"

namespace korvela {

std::optional<TerminalKey> characterKey(char32_t c) {
  const auto b = cp866Byte(c);
  // Symbols such as U+263A map below 0x20 and are dropped too.
  if (!b || *b < 0x20 || *b == 0x7F) return std::nullopt;
  return TerminalKey::character(*b);
}

}  // namespace korvela

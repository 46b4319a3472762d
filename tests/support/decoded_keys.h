// What the terminal's decoder makes of bytes, for the backends' key maps to be held against; and
// keys as a text a failed comparison shows.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_decoder.h"

namespace korvela::testing {

inline std::string show(const std::vector<TerminalKey>& keys) {
  std::string s;
  for (auto k : keys)
    s += k.isExtended() ? "ext " + std::to_string(k.scan) + " "
                        : "ch " + std::to_string(k.code) + " ";
  return s;
}

// All bytes at once, then long enough for any pending Esc to be decided.
inline std::vector<TerminalKey> decode(std::string_view bytes) {
  KeyDecoder d;
  d.feed(bytes, Nanoseconds{0});
  d.expire(std::chrono::seconds(1));
  std::vector<TerminalKey> keys;
  while (const auto k = d.next())
    keys.push_back(*k);
  return keys;
}

}  // namespace korvela::testing

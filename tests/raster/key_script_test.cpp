/*
 * Runs scripts of key names and quoted text through the parser and compares the whole key
 * sequence, order included; scripts outside the grammar must throw instead of yielding keys.
 */
#include "pictures/key_script.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace korvela {
namespace {

TEST(KeyScript, NamesAndTextBecomeTheKeysThePcDelivers) {
  const auto c = [](std::uint8_t code) { return TerminalKey::character(code); };
  const auto x = [](std::uint8_t s) { return TerminalKey::extended(s); };
  struct Case {
    std::string_view script;
    std::vector<TerminalKey> keys;
  };
  const Case cases[] = {
      {"", {}},
      {"  F1 F10\tLeft\nPgDn Del ", {x(59), x(68), x(75), x(81), x(83)}},
      {"Enter Esc Tab Backspace Space", {c(13), c(27), c(9), c(8), c(' ')}},
      {"\"24\" Enter '5 0'", {c('2'), c('4'), c(13), c('5'), c(' '), c('0')}},
      {"\"Да\"", {c(0x84), c(0xA0)}},  // Cyrillic as code page 866
      {"'\"' \"'\"", {c('"'), c('\'')}},
  };
  for (const auto& [script, keys] : cases)
    EXPECT_EQ(parseKeyScript(script), keys) << script;
  // F0 and F11 lie just outside F1 to F10, "left" shows that case counts, and the euro sign has no
  // byte in code page 866.
  for (std::string_view wrong : {"F0", "F11", "Fx", "left", "\"open", "\"€\""})
    EXPECT_THROW(parseKeyScript(wrong), std::invalid_argument) << wrong;
}

}  // namespace
}  // namespace korvela

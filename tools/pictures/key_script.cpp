/*
 * Turns a script of key names and quoted text into keystrokes, in the order written. An index
 * moves once over the script, skipping blanks and then taking a quoted text or a bare word. Quoted
 * text gives a key for each character, converted from UTF-8 to a code page 866 byte, while a word
 * gives one key, from the name table or computed for function keys. Anything else throws, and the
 * keys gathered so far are dropped.
 */
#include "pictures/key_script.h"

#include <stdexcept>
#include <string>

#include "console/keys.h"
#include "platform/cp866.h"

namespace korvela {

namespace {

struct NamedKey {
  std::string_view name;
  TerminalKey key;
};

constexpr NamedKey namedKeys[] = {{"Left", TerminalKey::extended(scan::left)},
                                  {"Right", TerminalKey::extended(scan::right)},
                                  {"Up", TerminalKey::extended(scan::up)},
                                  {"Down", TerminalKey::extended(scan::down)},
                                  {"Home", TerminalKey::extended(scan::home)},
                                  {"End", TerminalKey::extended(scan::end)},
                                  {"PgUp", TerminalKey::extended(scan::pgUp)},
                                  {"PgDn", TerminalKey::extended(scan::pgDn)},
                                  {"Ins", TerminalKey::extended(scan::ins)},
                                  {"Del", TerminalKey::extended(scan::del)},
                                  {"Enter", TerminalKey::character(keyEnter)},
                                  {"Esc", TerminalKey::character(keyEsc)},
                                  {"Tab", TerminalKey::character(keyTab)},
                                  {"Backspace", TerminalKey::character(keyBackspace)},
                                  {"Space", TerminalKey::character(' ')}};

bool blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::vector<TerminalKey> parseKeyScript(std::string_view script) {
  std::vector<TerminalKey> keys;
  std::size_t i = 0;
  for (;;) {
    while (i < script.size() && blank(script[i]))
      ++i;
    if (i == script.size()) return keys;
    if (script[i] == '"' || script[i] == '\'') {
      // The text ends at the next quote of the same kind, so "it's" is one text; there is no
      // escape, and an empty text adds no keys.
      const std::size_t end = script.find(script[i], i + 1);
      if (end == std::string_view::npos) throw std::invalid_argument("a text without its end");
      const std::string_view text = script.substr(i + 1, end - i - 1);
      // The loop has no step of its own: decodeUtf8 moves k past each character.
      for (std::size_t k = 0; k < text.size();) {
        const auto c = decodeUtf8(text, k);
        const auto byte = c ? cp866Byte(*c) : std::nullopt;
        if (!byte) throw std::invalid_argument("a character code page 866 does not have");
        keys.push_back(TerminalKey::character(*byte));
      }
      i = end + 1;
      continue;
    }
    std::size_t end = i;
    while (end < script.size() && !blank(script[end]))
      ++end;
    const std::string_view word = script.substr(i, end - i);
    i = end;
    bool known = false;
    for (const auto& [name, key] : namedKeys)
      if (word == name) {
        keys.push_back(key);
        known = true;
      }
    // At most two digits reach std::stoi, so it cannot overflow. F10 gives scan::f1 + 9, F01
    // counts as F1, and F0 or F11 stays unknown.
    if (!known && word.size() >= 2 && word.size() <= 3 && word[0] == 'F' &&
        word.find_first_not_of("0123456789", 1) == std::string_view::npos) {
      const int n = std::stoi(std::string(word.substr(1)));
      if (n >= 1 && n <= 10) {
        keys.push_back(TerminalKey::extended(static_cast<std::uint8_t>(scan::f1 + n - 1)));
        known = true;
      }
    }
    if (!known) throw std::invalid_argument("not a key: " + std::string(word));
  }
}

}  // namespace korvela

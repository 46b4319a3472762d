// Keys written as text, for journeys given on the command line: names of keys and quoted text,
// separated by blanks.
//
//   F1 .. F10  Left Right Up Down Home End PgUp PgDn Ins Del  Enter Esc Tab Backspace Space
//   "text" or 'text'   each character as typed (UTF-8, Cyrillic included)
#pragma once

#include <string_view>
#include <vector>

#include "platform/terminal.h"

namespace korvela {

// Throws std::invalid_argument naming the first word that is not a key.
std::vector<TerminalKey> parseKeyScript(std::string_view script);

}  // namespace korvela

// The line editor on any script of keys, from any place on the screen: the line it returns
// holds at most 255 characters, none of them Enter or another control code, and nothing fails.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "fuzz_check.h"
#include "platform/scripted_terminal.h"

using korvela::TerminalKey;
using korvela::fuzz::check;

namespace {

namespace scan = korvela::scan;

// The keys that edit, so that they come up far more often than among all 65536.
constexpr TerminalKey editingKeys[] = {
    TerminalKey::extended(scan::left),
    TerminalKey::extended(scan::right),
    TerminalKey::extended(scan::home),
    TerminalKey::extended(scan::end),
    TerminalKey::extended(scan::ctrlLeft),
    TerminalKey::extended(scan::ctrlRight),
    TerminalKey::extended(scan::ins),
    TerminalKey::extended(scan::del),
    TerminalKey::extended(scan::ctrlEnd),
    TerminalKey::extended(scan::up),
    TerminalKey::extended(scan::down),
    TerminalKey::extended(scan::f1),
    TerminalKey::extended(scan::f2),
    TerminalKey::extended(45),  // Alt+X
    TerminalKey::character(8),
    TerminalKey::character(9),
    TerminalKey::character(27),
    TerminalKey::character(' '),
    TerminalKey::character(0xFF),
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  korvela::ScriptedTerminal term;
  term.keepScreensAtKeys(false);
  korvela::attachTerminal(term);
  korvela::resetConsole();

  const int row = in.ConsumeIntegralInRange(1, korvela::screenRows);
  const int column = in.ConsumeIntegralInRange(1, korvela::screenColumns);
  korvela::moveCursor(row, column);
  // F1 as the dialogue binds it, ending the line; F2 a text that does not.
  if (in.ConsumeBool()) {
    korvela::bindFunctionKey(1, std::string{korvela::markerF1, korvela::keyEnter});
    korvela::bindFunctionKey(2, "ab c");
  }
  while (in.remaining_bytes() > 0) {
    const auto b = in.ConsumeIntegral<std::uint8_t>();
    if (b == 0)
      term.extended(in.ConsumeIntegral<std::uint8_t>());
    else if (b == 0xFF)
      term.press(
          editingKeys[in.ConsumeIntegralInRange<std::size_t>(0, std::size(editingKeys) - 1)]);
    else
      term.press(TerminalKey::character(b));
  }
  term.character(korvela::keyEnter);

  std::string line;
  korvela::readLine(line);
  check(line.size() <= korvela::maxLineLength, "at most 255 characters");
  for (char c : line)
    check(static_cast<std::uint8_t>(c) >= 32, "no Enter or other control code", line);
  check(korvela::cursorPosition().column == 1, "a new line after the line");
  korvela::detachTerminal();
  return 0;
}

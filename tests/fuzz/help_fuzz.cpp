// The help viewer on any help file: each of its 15 rows shows the first 69 bytes of the right
// record (control codes drawing nothing, a record past the end as zeros), scrolling stays
// within the topic, nothing outside the window changes and the file is closed on return.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "accessories/help.h"
#include "accessories/help_source.h"
#include "console/console.h"
#include "fuzz_check.h"
#include "platform/scripted_terminal.h"
#include "support/page_text.h"

using korvela::TerminalKey;
using korvela::fuzz::check;
using korvela::testing::rowText;

namespace {

namespace fs = std::filesystem;
namespace scan = korvela::scan;

constexpr std::size_t recordLength = 71;
constexpr std::size_t lineLength = 69;
constexpr int textRows = 15;

struct Move {
  TerminalKey key;
  int (*apply)(int top, int lowest);
};

const Move moves[] = {
    {TerminalKey::extended(scan::up), [](int top, int) { return std::max(0, top - 1); }},
    {TerminalKey::extended(scan::down), [](int top, int low) { return std::min(low, top + 1); }},
    {TerminalKey::extended(scan::home), [](int, int) { return 0; }},
    {TerminalKey::extended(scan::end), [](int, int low) { return low; }},
    {TerminalKey::extended(scan::pgUp), [](int top, int) { return std::max(0, top - textRows); }},
    {TerminalKey::extended(scan::pgDn),
     [](int top, int low) { return std::min(low, top + textRows); }},
    {TerminalKey::extended(scan::left), [](int top, int) { return top; }},  // beeps
    {TerminalKey::character('x'), [](int top, int) { return top; }},        // beeps
};

bool drawsNothing(std::uint8_t code) {
  return code == 7 || (code >= 9 && code <= 13) || (code >= 28 && code <= 31);
}

// What row `line` (from 1) of the topic shows in the window's 69 columns.
std::string shownLine(const std::string& file, int firstRecord, int lineCount, int line) {
  std::string shown;
  if (line <= lineCount) {
    const auto start = static_cast<std::size_t>(firstRecord + line - 2) * recordLength;
    for (std::size_t i = 0; i < lineLength; ++i) {
      const auto code = start + i < file.size() ? static_cast<std::uint8_t>(file[start + i]) : 0;
      if (!drawsNothing(code)) shown += static_cast<char>(code);
    }
  }
  shown.resize(lineLength, ' ');
  return shown;
}

// A folder of its own for the help file, made current only while the viewer runs.
const fs::path& workFolder() {
  static const fs::path folder = [] {
    char pattern[] = "/tmp/korvela-help-fuzz-XXXXXX";
    check(::mkdtemp(pattern) != nullptr, "a temporary folder");
    const fs::path made = pattern;
    std::atexit([] { fs::remove_all(workFolder()); });
    return made;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // Topics that start among the original records are shown from this file whatever it holds; a
  // later topic missing from it is read from the installed copy (its own unit test covers that).
  const int firstRecord = in.ConsumeIntegralInRange(1, korvela::lastOriginalHelpRecord);
  const int lineCount = in.ConsumeIntegralInRange(0, 60);
  const bool withFile = in.ConsumeBool();
  const bool endWithF10 = in.ConsumeBool();
  std::vector<const Move*> script(in.ConsumeIntegralInRange<std::size_t>(0, 12));
  for (auto& m : script)
    m = &moves[in.ConsumeIntegralInRange<std::size_t>(0, std::size(moves) - 1)];
  const std::string file = withFile ? in.ConsumeRemainingBytesAsString() : std::string{};

  const fs::path previous = fs::current_path();
  fs::current_path(workFolder());
  fs::remove("kor_help.dat");
  if (withFile) std::ofstream("kor_help.dat", std::ios::binary) << file;

  korvela::ScriptedTerminal term;
  korvela::attachTerminal(term);
  korvela::resetConsole();
  korvela::colourScheme = korvela::ColourScheme{7, 5, 1, 3};
  korvela::helpTopic = {firstRecord, firstRecord + lineCount - 1};
  for (const auto* m : script)
    term.press(m->key);
  term.press(endWithF10 ? TerminalKey::extended(scan::f10) : TerminalKey::character(27));
  const korvela::ScreenPage before = korvela::screenPage(0);

  korvela::showHelp();

  fs::current_path(previous);
  check(term.keysLeft() == 0 && term.keysTaken() == script.size() + 1, "every key taken");
  const int lowest = std::max(0, lineCount - textRows);
  int top = 0;
  for (std::size_t k = 0; k <= script.size(); ++k) {
    const auto& page = term.shownAtKey(k).text;
    for (int r = 1; r <= textRows; ++r)
      check(rowText(page, 5 + r, 6, 74) == shownLine(file, firstRecord, lineCount, top + r),
            "the window shows the topic's records");
    for (int row : {1, 2, 3, 4, 22, 23, 24})
      check(rowText(page, row, 1, 80) == rowText(before, row, 1, 80),
            "outside the window unchanged");
    check(rowText(page, 5, 4, 4) == "\xC9" && rowText(page, 21, 76, 76) == "\xBC", "the frame");
    if (k < script.size()) top = script[k]->apply(top, lowest);
  }
  try {
    korvela::closeFile(2);
    check(false, "the help file is closed on return");
  } catch (const korvela::Failure& f) {
    check(f.number() == korvela::error::badFileNumber, "the help file is closed on return");
  }
  korvela::detachTerminal();
  return 0;
}

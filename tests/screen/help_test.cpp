#include "accessories/help.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "console/widgets.h"
#include "support/golden_screen.h"
#include "support/scripted_console.h"

namespace korvela {
namespace {

namespace fs = std::filesystem;
using testing::attributeAt;
using testing::rowText;

// The text of record n of the fixture file: its number at both ends, a letter between, so
// that every cell of a line tells which line it is.
std::string recordText(int n) {
  char number[4];
  std::snprintf(number, sizeof number, "%03d", n);
  return number + std::string(63, static_cast<char>('a' + n % 26)) + number;
}

// The viewer on the scripted terminal, in a directory of its own made current for the test.
class HelpViewer : public testing::ScriptedConsole {
 protected:
  void SetUp() override {
    ScriptedConsole::SetUp();
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "korvela-help-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::current_path(dir_);
    colourScheme = ColourScheme{7, 5, 1, 3};
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(dir_);
    ScriptedConsole::TearDown();
  }

  static void writeHelpFile(int records) {
    std::ofstream out("kor_help.dat", std::ios::binary);
    for (int n = 1; n <= records; ++n)
      out << recordText(n) << "\r\n";
  }
  void run(HelpTopic topic) {
    helpTopic = topic;
    runUntilScriptEnds([] { showHelp(); });
  }
  static bool closedOnReturn() {
    try {
      closeFile(2);
    } catch (const Failure& f) {
      return f.number() == error::badFileNumber;
    }
    return false;
  }

  fs::path previous_;
  fs::path dir_;
};

// Row r of the window shows record first + r - 1 of the file, on every cell of the line.
void expectLinesFrom(int first, const ScreenPage& page) {
  for (int r = 1; r <= 15; ++r) {
    EXPECT_EQ(rowText(page, 5 + r, 6, 74), recordText(first + r - 1)) << "row " << 5 + r;
  }
}

const HelpTopic hoursTopic{1, 45};

TEST_F(HelpViewer, WindowFrameTextAndStatusLine) {
  writeHelpFile(194);
  run({46, 90});
  // Records 46-60 black on light grey in the magenta frame, the viewer's key hints.
  EXPECT_TRUE(testing::isGoldenScreen(screenPage(0), "help_window"));
  EXPECT_EQ(windowGeometry.top, 5);
  EXPECT_EQ(windowGeometry.left, 4);
  EXPECT_EQ(windowGeometry.width, 73);
  EXPECT_EQ(windowGeometry.height, 17);
  EXPECT_EQ(term.bells(), 0);
}

TEST_F(HelpViewer, PageDownStopsAtTheLastPage) {
  writeHelpFile(194);
  term.extended(scan::pgDn).extended(scan::pgDn).extended(scan::pgDn);
  run(hoursTopic);
  expectLinesFrom(1, term.shownAtKey(0).text);
  expectLinesFrom(16, term.shownAtKey(1).text);
  expectLinesFrom(31, term.shownAtKey(2).text);
  expectLinesFrom(31, screenPage(0));
  EXPECT_EQ(term.bells(), 0);
}

struct ScrollCase {
  HelpTopic topic;
  std::vector<std::uint8_t> keys;
  int firstShown;
  int bells;
};

TEST_F(HelpViewer, ScrollKeys) {
  writeHelpFile(194);
  const ScrollCase cases[] = {
      {hoursTopic, {scan::end}, 31, 0},
      {hoursTopic, {scan::up}, 1, 0},
      {hoursTopic, {scan::pgUp}, 1, 0},
      {hoursTopic, {scan::down, scan::down, scan::up}, 2, 0},
      {hoursTopic, {scan::end, scan::down}, 31, 0},
      {hoursTopic, {scan::end, scan::up}, 30, 0},
      {hoursTopic, {scan::end, scan::pgUp}, 16, 0},
      {hoursTopic, {scan::down, scan::pgUp}, 1, 0},
      {hoursTopic, {scan::pgDn, scan::pgDn, scan::up, scan::pgDn}, 31, 0},
      {hoursTopic, {scan::end, scan::home}, 1, 0},
      {{91, 136}, {scan::end}, 122, 0},
      {{137, 194}, {scan::pgDn, scan::pgDn, scan::pgDn, scan::pgDn}, 180, 0},
      {hoursTopic, {scan::left, scan::right, scan::ins, scan::del}, 1, 4},
      {hoursTopic, {scan::down, scan::f1 + 3, scan::ctrlEnd}, 2, 2},  // F4 has no binding
  };
  for (const auto& c : cases) {
    resetConsole();
    term = ScriptedTerminal{};
    for (auto key : c.keys)
      term.extended(key);
    run(c.topic);
    SCOPED_TRACE(c.topic.firstRecord);
    SCOPED_TRACE(c.keys.size());
    expectLinesFrom(c.firstShown, screenPage(0));
    EXPECT_EQ(term.bells(), c.bells);
  }
}

TEST_F(HelpViewer, MissingFileIsCreatedAndShowsBlankLines) {
  run(hoursTopic);
  EXPECT_TRUE(fs::exists("kor_help.dat"));
  EXPECT_EQ(fs::file_size("kor_help.dat"), 0u);
  for (int r = 6; r <= 20; ++r)
    EXPECT_EQ(rowText(r, 6, 74), std::string(69, '\0')) << r;  // zero bytes: blank cells
}

TEST_F(HelpViewer, RecordsPastTheEndShowBlank) {
  writeHelpFile(50);
  run({46, 90});
  for (int r = 1; r <= 5; ++r)
    EXPECT_EQ(rowText(5 + r, 6, 74), recordText(45 + r));
  for (int r = 6; r <= 15; ++r)
    EXPECT_EQ(rowText(5 + r, 6, 74), std::string(69, '\0')) << r;  // zero bytes: blank cells
}

TEST_F(HelpViewer, ControlCodesInTheFileLeaveNoStaleCells) {
  {
    std::ofstream out("kor_help.dat", std::ios::binary);
    out << std::string(69, 'x') << "\r\n"
        << std::string(30, 'y') << '\r' << std::string(38, 'y') << "\r\n";
    for (int n = 3; n <= 20; ++n)
      out << recordText(n) << "\r\n";
  }
  term.extended(scan::down);
  run({1, 20});
  EXPECT_EQ(rowText(6, 6, 74), std::string(68, 'y') + " ");
}

TEST_F(HelpViewer, AccessoriesComeBackToTheSameWindow) {
  writeHelpFile(194);
  // The key after each accessory ends it, or is a silent key for the viewer while the
  // accessory is not built yet: the viewer at its last line does not move on Down.
  for (auto accessory : {scan::f2, scan::f3}) {
    resetConsole();
    term = ScriptedTerminal{};
    term.extended(scan::end).extended(accessory);
    if (accessory == scan::f2)
      term.extended(scan::down).extended(scan::up);
    else
      term.character(keyEsc);  // leaves a clear calculator, or the viewer
    run(hoursTopic);
    SCOPED_TRACE(static_cast<int>(accessory));
    const auto& before = term.shownAtKey(1).text;  // the window when the key came
    expectLinesFrom(31, before);
    EXPECT_EQ(screenPage(3), before);  // the window was saved around the accessory
    if (accessory == scan::f2) {
      EXPECT_EQ(term.shownAtKey(3).text, before);
      expectLinesFrom(30, screenPage(0));  // and the viewer scrolls on from where it was
    } else {
      EXPECT_EQ(screenPage(0), before);
    }
    EXPECT_EQ(term.bells(), 0);
  }
}

TEST_F(HelpViewer, CharacterKeysBeepAndLeavingKeysLeave) {
  writeHelpFile(194);
  struct Case {
    std::string f1Binding;
    int bells;
  };
  for (const auto& c : {Case{std::string(1, markerF1), 1}, Case{{markerF1, keyEnter}, 2}}) {
    resetConsole();
    term = ScriptedTerminal{};
    bindFunctionKey(1, c.f1Binding);
    term.extended(scan::f1);
    run(hoursTopic);
    EXPECT_EQ(term.bells(), c.bells) << c.f1Binding.size();
  }

  resetConsole();
  term = ScriptedTerminal{};
  // Markers typed on the keyboard are no F2, F3 or F10.
  term.character(keyEnter).character('q').character(markerF9);
  for (char marker : {markerF1, markerF2, markerF3, markerF10})
    term.character(static_cast<std::uint8_t>(marker));
  run(hoursTopic);
  EXPECT_EQ(term.bells(), 7);
  EXPECT_FALSE(closedOnReturn());  // still open: none of them left the viewer
}

TEST_F(HelpViewer, LeavesOnEscOrF10AndClosesTheFile) {
  writeHelpFile(194);
  for (auto leave : {TerminalKey::character(keyEsc), TerminalKey::extended(scan::f10)}) {
    resetConsole();
    term = ScriptedTerminal{};
    // The dialogue's binding of F10 types an Enter after the marker; the viewer binds the
    // bare marker, so nothing is left pending once it is gone.
    bindFunctionKey(10, std::string{markerF10, keyEnter});
    term.extended(scan::pgDn).press(leave).extended(scan::end).character(keyEsc);
    helpTopic = hoursTopic;
    showHelp();
    expectLinesFrom(16, screenPage(0));  // the window stays on the screen
    const std::string endKey{'\0', static_cast<char>(scan::end)};
    EXPECT_EQ(readKeyNow(), endKey);
    showHelp();  // file number 2 is free again
    expectLinesFrom(1, screenPage(0));
    EXPECT_TRUE(closedOnReturn());
  }
}

}  // namespace
}  // namespace korvela

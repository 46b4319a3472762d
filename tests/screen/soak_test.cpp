// The random-key soak: the whole program from startUp on the scripted terminal, every key
// chosen from the screen the previous one left, the invariants checked before each key.
//
// KORVELA_SOAK_KEYS sets the number of keys (20000 here; scripts/soak runs 200000) and
// KORVELA_SOAK_SEED replays a run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "modelling/dialogue.h"
#include "modelling/resultscreen.h"
#include "shell/errortrap.h"
#include "shell/startup.h"
#include "support/scripted_console.h"
#include "support/soak_keys.h"
#include "support/soak_schedule.h"
#include "support/soak_screens.h"

namespace korvela {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// An unset or empty variable gives the default. Other text goes through strtoull, so a word
// without leading digits counts as 0.
std::uint64_t environmentNumber(const char* name, std::uint64_t otherwise) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 10) : otherwise;
}

// The "x" keeps the two kinds of key apart in the trail: an extended key with scan code 75 is
// "x75", a character with code 75 is plain "75".
std::string keyName(TerminalKey key) {
  return key.isExtended() ? "x" + std::to_string(key.scan) : std::to_string(key.code);
}

class Soak : public ScriptedConsole {
 protected:
  void SetUp() override {
    ScriptedConsole::SetUp();
    fs::copy_file(fs::path(KORVELA_RUN_DIR) / "kor_help.dat", "kor_help.dat");
    // Printing goes to a spooler that takes the job and says nothing.
    fs::create_directory("bin");
    // The temporary stream is closed at the end of this statement, so the script is complete
    // before it is made executable. Its cat reads the whole job before the script reports success.
    std::ofstream("bin/lp") << "#!/bin/sh\ncat >/dev/null\nexit 0\n";
    fs::permissions("bin/lp", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    setenv("PATH", (fs::current_path() / "bin").string().append(":").append(savedPath_).c_str(), 1);
    reference_ = ScreenReference::drawn();
  }
  void TearDown() override {
    setenv("PATH", savedPath_.c_str(), 1);
    ScriptedConsole::TearDown();
  }

  struct Outcome {
    std::size_t keys = 0;
    int programEnds = 0;
    std::map<Screen, std::size_t> visits;
    std::map<std::pair<Screen, Screen>, int> entries;  // a screen entered, from the one before
    int drainedDrips = 0;                              // a drip seen at its floor
    std::string failure;  // the first broken invariant, with the keys that led to it
  };

  // Runs the program from startUp with `keys` keys; every ending by F10 starts it again.
  Outcome soak(std::uint64_t seed, std::size_t keys) {
    // The chooser is given the seed and the current screen, so the same seed on the same screens
    // is what makes a run repeatable.
    SoakKeys chooser(seed);
    Outcome out;
    term.keepScreensAtKeys(false);
    term.setIdleLimit(std::chrono::seconds(1));
    Screen previous = Screen::unknown;
    // By the time the program ends, `previous` is already the farewell, so the screen that led to
    // it is kept apart.
    Screen beforeFarewell = Screen::unknown;
    std::size_t keysAtLastEnd = 0;
    std::deque<std::string> recent;  // the last keys and the screens they were pressed at

    // Must be called while the offending page is still up, as it dumps the page as it stands.
    // out.keys is the number of keys pressed before the fault was seen.
    const auto breakWith = [&](const std::string& what) {
      std::string trail;
      for (const auto& r : recent)
        trail += r + " ";
      out.failure = "key " + std::to_string(out.keys) + " at " + screenName(previous) + ": " +
                    what + "\n  keys before: " + trail + "\n  screen:\n" + pageDump();
    };

    // Asked for a key when the script has none left: it checks the screen left by the previous
    // key, then presses one more. Returning without a press lets the script run out, which ends
    // the run through ScriptExhausted.
    term.setRefill([&] {
      if (!out.failure.empty() || out.keys >= keys) return;  // the run ends when the script does
      const Screen screen = classify(reference_);
      ++out.visits[screen];
      if (screen != previous) ++out.entries[{screen, previous}];
      // Needs the old value of `previous`, as does the count of entries above, so both come before
      // it is overwritten.
      if (screen == Screen::farewell && previous != Screen::farewell) beforeFarewell = previous;
      previous = screen;
      std::string faults = pageFaults(reference_);
      // What the user sees must be page 0 whenever the program waits for a key. In graphics mode
      // the text page is not what is shown, so the comparison is left out.
      if (!testing::inGraphicsMode() &&
          (!term.lastShown() || term.lastShown()->text != screenPage(0)))
        faults += "page 0 not on the terminal; ";
      if (screen == Screen::unknown) faults += "no screen of the program; ";
      if (screen == Screen::trapMessage) faults += "a failure reached the error trap; ";
      // The schedule is checked only where it belongs to a finished plan. A calculator counts when
      // row 25 still carries the first reference status line; the table on the page is compared on
      // the result screen alone.
      if (screen == Screen::result ||
          (screen == Screen::calculator && rowCells(25) == reference_.statusLines[0])) {
        faults += scheduleFaults(infusionPlan, dripSchedule, screen == Screen::result);
        if (screen == Screen::result && screenPage(2) != screenPage(0))
          faults += "page 2 differs from the result screen; ";
        // Minutes move one at a time, so a drip with less than 2 counts as drained. The total is
        // of sightings: one drip left there for ten keys adds ten.
        for (int i = 1; i <= static_cast<int>(infusionPlan.dripCount); ++i)
          if (dripSchedule.minutes[static_cast<std::size_t>(i)] < 2) ++out.drainedDrips;
      }
      if (!faults.empty()) {
        breakWith(faults);
        return;
      }
      // A long stretch without the end of the program steers towards it.
      chooser.headForTheEnd(out.keys - keysAtLastEnd > keys / 4);
      const auto step = chooser.next(screen);
      recent.push_back(keyName(step.key) + "@" + screenName(screen));
      if (recent.size() > 40) recent.pop_front();
      ++out.keys;
      term.press(step.key, step.after);
    });

    for (;;) {
      try {
        startUp();
      } catch (const ScriptExhausted&) {
        break;
      } catch (const ProgramEnd& end) {
        ++out.programEnds;
        // The one accepted ending is status 0 from the farewell, entered from the hours screen.
        // Any other stops the soak, and a fault recorded earlier is not overwritten.
        if (end.status != 0 || previous != Screen::farewell || beforeFarewell != Screen::hours) {
          if (out.failure.empty())
            breakWith("the program ended with status " + std::to_string(end.status) + " (" +
                      end.message + ") after " + screenName(beforeFarewell));
          break;
        }
        // The next round starts from a reset console and no previous screen, and the stretch
        // without an ending is measured anew.
        resetConsole();
        previous = Screen::unknown;
        keysAtLastEnd = out.keys;
      }
      if (fs::exists(crashLogName)) break;
    }
    // Looked for again here, because a run that ends by ScriptExhausted leaves the loop before the
    // check inside it.
    if (fs::exists(crashLogName) && out.failure.empty())
      out.failure = "crash log written:\n" + fileBytes(crashLogName);
    // The callback refers to local variables of this function, and the terminal outlives them, so
    // it is removed before returning.
    term.setRefill(nullptr);
    return out;
  }

  static std::string pageDump() {
    std::string s;
    // Rows are converted from code page 866 to UTF-8 to be readable in the test's output.
    for (int r = 1; r <= screenRows; ++r)
      s += "  |" + cp866ToUtf8(rowText(r)) + "|\n";
    return s;
  }

  ScreenReference reference_;
  std::string savedPath_;
};

TEST_F(Soak, RandomKeysThroughTheWholeProgramKeepEveryInvariant) {
  const auto seed = environmentNumber("KORVELA_SOAK_SEED", std::random_device{}());
  const auto keys = environmentNumber("KORVELA_SOAK_KEYS", 20000);
  std::printf("soak: %llu keys, seed %llu (KORVELA_SOAK_SEED=%llu replays it)\n",
              static_cast<unsigned long long>(keys), static_cast<unsigned long long>(seed),
              static_cast<unsigned long long>(seed));
  RecordProperty("seed", std::to_string(seed));

  const auto out = soak(seed, keys);

  std::printf("soak: %zu keys, %d ends by F10, %d drips seen at their floor\n", out.keys,
              out.programEnds, out.drainedDrips);
  for (const auto& [screen, count] : out.visits)
    std::printf("  %-12s %zu\n", screenName(screen), count);
  if (!out.failure.empty()) std::printf("soak: broken at %s\n", out.failure.c_str());
  ASSERT_TRUE(out.failure.empty()) << "seed " << seed << ", the run's trail is printed above";
  // A script that ended early without a recorded fault would show here as missing keys.
  EXPECT_EQ(out.keys, keys);
  if (keys < 20000) return;  // a short run need not reach everything
  for (auto screen : {Screen::title, Screen::hours, Screen::dripCount, Screen::volume,
                      Screen::wrongInput, Screen::result, Screen::bedside, Screen::bedsideStart,
                      Screen::help, Screen::calculator, Screen::blanker})
    EXPECT_GT(out.visits.count(screen), 0u)
        << screenName(screen) << " never visited, seed " << seed;
  // Each accessory from each screen that calls it.
  const std::pair<Screen, Screen> entries[] = {
      {Screen::help, Screen::volume},       {Screen::help, Screen::result},
      {Screen::calculator, Screen::volume}, {Screen::calculator, Screen::result},
      {Screen::calculator, Screen::help},   {Screen::calculator, Screen::blanker},
      {Screen::blanker, Screen::volume},    {Screen::blanker, Screen::result},
      {Screen::blanker, Screen::help},      {Screen::farewell, Screen::hours},
      {Screen::wrongInput, Screen::volume}, {Screen::bedside, Screen::result},
      {Screen::help, Screen::bedside},      {Screen::wrongInput, Screen::bedsideStart},
  };
  for (const auto& [screen, from] : entries)
    EXPECT_GT(out.entries.count({screen, from}), 0u)
        << screenName(screen) << " never entered from " << screenName(from) << ", seed " << seed;
  EXPECT_GT(out.drainedDrips, 0) << "no drip drained to its floor, seed " << seed;
}

// The checks are not blind: a result screen passes them, and each kind of damage to it fails.
TEST_F(Soak, TheChecksSeeADamagedResultScreen) {
  answerThePlan({"1", "2", "1000", "10"});
  // Leaves 29 and 31 minutes, so the checks are shown to accept a split that is no longer even.
  term.extended(scan::left);
  run();
  ASSERT_EQ(classify(reference_), Screen::result);
  EXPECT_EQ(pageFaults(reference_), "");
  EXPECT_EQ(scheduleFaults(infusionPlan, dripSchedule, true), "");

  const DripSchedule kept = dripSchedule;
  // Makes the sum 61 minutes in a plan of 60. The schedule is put back after each change, so that
  // a later check fails for its own reason only.
  dripSchedule.minutes[1] += 1;
  EXPECT_NE(scheduleFaults(infusionPlan, dripSchedule, false), "") << "minutes off the total";
  dripSchedule = kept;
  // With two drips the only pair starts at drip 1.
  dripSchedule.selected = 2;
  EXPECT_NE(scheduleFaults(infusionPlan, dripSchedule, false), "") << "selection out of range";
  dripSchedule = kept;
  // The rate ends in column 69 and a space follows, so column 71 is the first letter of the unit,
  // which 0xAA puts back.
  putCellCode(10, 71, '7');
  EXPECT_NE(scheduleFaults(infusionPlan, dripSchedule, true), "") << "a digit after the rate";
  putCellCode(10, 71, 0xAA);
  putCellCode(2, 1, 5);
  EXPECT_NE(pageFaults(reference_), "") << "a control code on the page";
  putCellCode(2, 1, ' ');
  // Column 33 lies inside the program's name, which fills columns 32 to 48. The schedule check
  // below still passes, as this damage is outside the table.
  putCellCode(2, 33, 'X');
  EXPECT_NE(pageFaults(reference_), "") << "the title frame changed";
  EXPECT_EQ(scheduleFaults(infusionPlan, dripSchedule, true), "");
}

}  // namespace
}  // namespace korvela

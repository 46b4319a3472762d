/*
 * Feeds scripted key presses to the console's reading functions and checks the characters they
 * deliver, the keys taken from the terminal and the time spent on its simulated clock. A function
 * key with bound text turns into that text, which the reading functions share as one pending
 * supply, so one may go on where another stopped. The last tests check the timing of tones and the
 * bell count on the same scripted terminal.
 */
#include <string>
#include <vector>

#include "console/keyboard.h"
#include "console/keys.h"
#include "console/line_editor.h"
#include "console/sound.h"
#include "support/scripted_console.h"

namespace korvela {
namespace {

using ConsoleTest = testing::ScriptedConsole;
using testing::at;
using testing::blanks;
using testing::rowText;

using namespace std::chrono_literals;

// A zero byte and then the scan code, two characters in all. The brace list keeps the zero, which
// would end a plain C string.
std::string extendedKey(std::uint8_t scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}
constexpr std::uint8_t fKey(int n) {
  return static_cast<std::uint8_t>(scan::f1 + n - 1);
}

class Keyboard : public ConsoleTest {
 protected:
  // Everything readKeyNow delivers until nothing is left.
  static std::string drain() {
    std::string all;
    // An extended key starts with a zero byte but is two characters long, so only a missing key
    // gives the empty string that ends the loop.
    for (auto key = readKeyNow(); !key.empty(); key = readKeyNow())
      all += key;
    return all;
  }
};

TEST_F(Keyboard, BindingsKeepFifteenCharactersAndAnEmptyTextRemovesOne) {
  bindFunctionKey(1, "abcdefghijklmnopqrst");
  bindFunctionKey(2, "xy");
  bindFunctionKey(2, "");
  bindFunctionKey(10, std::string{markerF10, keyEnter});
  term.extended(fKey(1)).extended(fKey(2)).extended(fKey(10));
  // Of F1's twenty letters the first fifteen, a to o, remain. F2 lost its text and arrives as an
  // extended key again.
  EXPECT_EQ(drain(), "abcdefghijklmno" + extendedKey(fKey(2)) + markerF10 + keyEnter);
  EXPECT_EQ(term.keysTaken(), 3u);
}

TEST_F(Keyboard, UnboundFunctionKeysArriveAsExtendedKeys) {
  for (int n = 1; n <= 10; ++n)
    term.extended(fKey(n));
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(readKeyNow(), extendedKey(fKey(n))) << "F" << n;
}

TEST_F(Keyboard, ABindingIsDeliveredAcrossReadsOfEveryKind) {
  bindFunctionKey(4, "abcdef\rg");
  term.extended(fKey(4)).character('z');
  EXPECT_EQ(readKeyNow(), "a");
  EXPECT_EQ(readChar(), 'b');
  waitKey();
  EXPECT_EQ(lastKey, "c");
  EXPECT_EQ(pollKeys(3), 1);  // takes the "d"
  std::string line;
  // The \r inside the bound text ends the line as Enter would, and the g after it stays for the
  // next read.
  EXPECT_TRUE(readLine(line));
  EXPECT_EQ(line, "ef");
  EXPECT_EQ(readKeyNow(), "g");
  EXPECT_EQ(term.keysTaken(), 1u);
  EXPECT_EQ(readKeyNow(), "z");
}

TEST_F(Keyboard, ReadKeyNowGivesNothingWhenNoKeyIsThereYet) {
  EXPECT_EQ(readKeyNow(), "");
  term.press(TerminalKey::character('k'), 1s);
  EXPECT_EQ(readKeyNow(), "");
  EXPECT_EQ(term.now(), 0ns);
  EXPECT_EQ(term.keysLeft(), 1u);
}

TEST_F(Keyboard, ReadCharGivesCodeZeroAloneForExtendedKeys) {
  term.extended(scan::right).character('x').extended(fKey(5)).extended(scan::del);
  EXPECT_EQ(readChar(), '\0');
  EXPECT_EQ(readChar(), 'x');  // the scan code of the arrow was dropped
  EXPECT_EQ(readChar(), '\0');
  // The scan code of F5 must be gone as well, or it would come out here before Del.
  EXPECT_EQ(readKeyNow(), extendedKey(scan::del));
}

TEST_F(Keyboard, WaitKeyReturnsAtOnceWithAWaitingKeyAndWaitsOtherwise) {
  term.character('k').press(TerminalKey::extended(scan::up), 2s);
  waitKey();
  EXPECT_EQ(lastKey, "k");
  EXPECT_EQ(term.now(), 0ns);
  waitKey();
  EXPECT_EQ(lastKey, extendedKey(scan::up));
  EXPECT_EQ(term.now(), 2s);
}

TEST_F(Keyboard, PollKeys) {
  struct Case {
    const char* name;
    int cycles;
    std::vector<TerminalKey> keys;
    Nanoseconds keyAfter;
    int result;
    std::size_t keysLeft;
    Nanoseconds spent;
  };
  const auto f3 = TerminalKey::extended(fKey(3));
  const auto x = TerminalKey::character('x');
  const Case cases[] = {
      {"no cycles", 0, {x}, 0ns, 0, 1, 0ns},
      {"negative cycles", -3, {x}, 0ns, 0, 1, 0ns},
      {"F3, bound before to its marker and Enter", 50, {f3}, 0ns, 2, 0, 0ns},
      {"a character", 50, {x}, 0ns, 1, 0, 0ns},
      {"F3's marker typed, not F3", 50, {TerminalKey::character(markerF3)}, 0ns, 1, 0, 0ns},
      {"an extended key", 50, {TerminalKey::extended(scan::left)}, 0ns, 1, 0, 0ns},
      {"an unbound function key", 50, {TerminalKey::extended(fKey(2))}, 0ns, 1, 0, 0ns},
      {"no key at all", 10, {}, 0ns, 0, 0, 10 * pollCycle},
      {"a key later than all cycles", 10, {x}, 1s, 0, 1, 10 * pollCycle},
      {"a key that cuts the pause short", 10, {x}, 2 * pollCycle + 1ms, 1, 0, 2 * pollCycle + 1ms},
      {"a key as the pause ends is the next pause's",
       10,
       {x},
       10 * pollCycle,
       0,
       1,
       10 * pollCycle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedTerminal script;
    attachTerminal(script);
    resetConsole();
    for (auto key : c.keys)
      script.press(key, c.keyAfter);
    // The Enter is here to be lost: pollKeys leaves F3 bound to the bare marker, even with zero
    // cycles, as the end of the loop checks.
    bindFunctionKey(3, std::string{markerF3, keyEnter});
    lastKey = "q";
    EXPECT_EQ(pollKeys(c.cycles), c.result);
    EXPECT_EQ(script.keysLeft(), c.keysLeft);
    // A key due at 2 * pollCycle + 1ms ends the poll at that moment, within the third pause, not
    // when that pause would have run out.
    EXPECT_EQ(script.now(), c.spent);
    EXPECT_EQ(lastKey, "q");
    // The key that ended the pause is gone, and F3 stays bound to its bare marker.
    if (c.keysLeft == 0) {
      EXPECT_EQ(readKeyNow(), "");
    }
    // A key later than the poll may still be waiting in script, so F3 is pressed on an empty
    // terminal.
    ScriptedTerminal next;
    attachTerminal(next);
    next.extended(fKey(3));
    EXPECT_EQ(readKeyNow(), std::string(1, markerF3));
    EXPECT_EQ(readKeyNow(), "");
    // script and next end with this pass, so the fixture's terminal goes back.
    attachTerminal(term);
  }
}

TEST_F(Keyboard, ResetConsoleForgetsTheLastKey) {
  term.character('k');
  waitKey();
  resetConsole();
  EXPECT_EQ(lastKey, "");
}

TEST_F(Keyboard, EachToneWaitsForTheOneBeforeAndReturnsWhileItSounds) {
  const auto ticks = [](int n) { return std::chrono::duration<double>(n / 18.2); };
  playTone(440, 18);
  EXPECT_EQ(term.now(), 0ns);
  playTone(880, 9);
  ASSERT_EQ(term.tones().size(), 2u);
  const auto& first = term.tones()[0];
  const auto& second = term.tones()[1];
  EXPECT_EQ(first.frequency, 440);
  EXPECT_EQ(first.start, 0ns);
  EXPECT_NEAR(std::chrono::duration<double>(first.duration).count(), ticks(18).count(), 1e-6);
  EXPECT_EQ(second.frequency, 880);
  EXPECT_EQ(second.start, first.start + first.duration);
  // The second call returned as its tone began, after the first one's 18 ticks of 1/18.2 s, about
  // 0.989 s.
  EXPECT_EQ(term.now(), second.start);

  // Once the tone before has ended, the next one starts at once.
  term.sleepFor(5s);
  const auto later = term.now();
  playTone(220, 0);
  EXPECT_EQ(term.tones().back().start, later);
  EXPECT_EQ(term.now(), later);
}

TEST_F(Keyboard, BeepRingsTheBell) {
  beep();
  beep();
  EXPECT_EQ(term.bells(), 2);
}

}  // namespace
}  // namespace korvela

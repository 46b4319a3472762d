/*
 * Drives the infusion questions (total hours, number of drips, a volume for each drip, then the
 * result) from queued keys, and checks what is left on the screen and in infusionPlan. A test
 * queues its whole script before it calls run(), so what it reads afterwards is the state at the
 * script's end. Tests with several cases call resetConsole() and replace term before each one,
 * which also makes answers() queue the title's key again. Prompts are read back from row 6, the
 * wrong-input message from row 12.
 */
#include "modelling/dialogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "accessories/help.h"
#include "accessories/help_topics.h"
#include "console/strings.h"
#include "shell/startup.h"
#include "support/golden_screen.h"
#include "support/scripted_console.h"

namespace korvela {
namespace {

using testing::rowText;

const std::string hoursPrompt("Введите суммаpную длительность инфузии, в часах? "_cp);
// The closing blank counts as part of the prompt, so its size gives the answer's first column:
// these 25 characters fill columns 12 to 36 and the answer starts at 37.
const std::string countPrompt("Сколько всего капельниц? "_cp);
// The caller supplies the ordinal ending, because drip 3 takes "-ей" where 2, 4 and 10 take "-ой".
std::string volumePrompt(std::string_view number, std::string_view suffix) {
  return joined({"Введите объем "_cp, number, suffix, " капельницы, в мл? "_cp});
}

class Dialogue : public testing::ScriptedConsole {
 protected:
  // Each answer typed and ended with Enter; a fresh script starts with the title's key.
  void answers(const std::vector<std::string>& lines) {
    // A second call in the same test finds keys already queued and adds no title key; an extra
    // blank there would go to a later question.
    if (term.keysLeft() == 0 && term.keysTaken() == 0) term.character(' ');
    for (const auto& line : lines)
      term.type(line).character(keyEnter);
  }
  // The question on the screen: its prompt, read from the box.
  std::string promptShown(std::size_t length) {
    return rowText(6, 12, 11 + static_cast<int>(length));
  }
  bool wrongInputShown() { return rowText(12, 34, 45) == "Неправильно!"_cp; }
};

TEST_F(Dialogue, BackgroundIsTheTitleFrameOnMagentaWithTheResultHints) {
  answers({});
  run();
  // Page 1: the title frame white on blue, the rest blue on magenta, the result screen's key
  // hints; page 0: the first question standing on it.
  EXPECT_TRUE(testing::isGoldenScreen(screenPage(1), "dialogue_background"));
  EXPECT_TRUE(testing::isGoldenScreen(screenPage(0), "dialogue_hours"));
}

struct BoundCase {
  std::vector<std::string> before;  // answers that reach the question
  std::string answer;
  std::optional<float> stored;  // nothing: refused with the wrong-input message
};

TEST_F(Dialogue, BoundsOfEachQuestion) {
  // Hours and drip count drop their fraction before the upper bound is checked: "36.9" passes as
  // 36 while "37" is refused. Volumes keep theirs, so 250.5 is stored as typed and 9.99 falls
  // short of 10. Blanks inside a number are skipped, which makes " 2 4" read as 24.
  const BoundCase cases[] = {
      {{}, "0.5", std::nullopt},
      {{}, "-1", std::nullopt},
      {{}, "", std::nullopt},
      {{}, "abc", std::nullopt},
      {{}, "37", std::nullopt},
      {{}, "1e39", std::nullopt},  // beyond a 32-bit real: wrong input, not an overflow
      {{}, "36.9", 36.0f},
      {{}, "1", 1.0f},
      {{}, " 2 4", 24.0f},
      {{"24"}, "2.9", 2.0f},
      {{"24"}, "13", std::nullopt},
      {{"24"}, "1.99", std::nullopt},
      {{"24"}, "12", 12.0f},
      {{"24", "4"}, "10", 10.0f},
      {{"24", "4"}, "9999.9", 9999.9f},
      {{"24", "4"}, "9.99", std::nullopt},
      {{"24", "4"}, "10000", std::nullopt},
      {{"24", "4"}, "9999.91", std::nullopt},
      {{"24", "4"}, "250.5", 250.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.before) + " then '" + c.answer + "'");
    resetConsole();
    term = ScriptedTerminal{};
    auto lines = c.before;
    lines.push_back(c.answer);
    answers(lines);
    run();
    // No key follows the answer, so a refusal is still on the screen when the script ends.
    EXPECT_EQ(wrongInputShown(), !c.stored.has_value());
    if (!c.stored) continue;
    // The number of earlier answers tells which question was asked: none means the hours, one the
    // drip count, two the volume of drip 1.
    const float stored = c.before.empty()       ? infusionPlan.totalHours
                         : c.before.size() == 1 ? infusionPlan.dripCount
                                                : infusionPlan.volume[1];
    EXPECT_EQ(stored, *c.stored);
  }
}

TEST_F(Dialogue, WrongInputAsksTheSameQuestionAgainOnACleanScreen) {
  // 99 is above the limit of 12 drips, so the count question is refused and must come back.
  answers({"24", "99"});
  term.character('k');  // dismisses the message
  run();
  EXPECT_EQ(promptShown(countPrompt.size()), countPrompt);
  EXPECT_EQ(rowText(12, 34, 45), std::string(12, ' '));
  EXPECT_EQ(rowText(6, 12 + static_cast<int>(countPrompt.size()), 39), std::string(3, ' '))
      << "the answer line starts empty";
}

// Where each script of answers and F10 presses leaves the user.
TEST_F(Dialogue, F10WalksBackOneQuestionAtATime) {
  struct Case {
    int f10Presses;
    std::string prompt;
    int boxRight;  // column of the box's right border
  };
  // The three volumes leave the user at drip 4. Each F10 goes back one question: two presses reach
  // drip 2, four the drip count, five the hours. The right border moves with the prompt's length.
  const Case cases[] = {
      {0, volumePrompt("4", "-ой"_cp), 57},
      {1, volumePrompt("3", "-ей"_cp), 57},
      {2, volumePrompt("2", "-ой"_cp), 57},
      {4, countPrompt, 40},
      {5, hoursPrompt, 66},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f10Presses);
    resetConsole();
    term = ScriptedTerminal{};
    answers({"24", "4", "500", "500", "500"});
    for (int i = 0; i < c.f10Presses; ++i)
      term.extended(scan::f10);
    run();
    EXPECT_EQ(promptShown(c.prompt.size()), c.prompt);
    EXPECT_EQ(rowText(5, c.boxRight, c.boxRight), "╗"_cp);
    EXPECT_FALSE(ended);
  }
}

TEST_F(Dialogue, F10AtTheHoursQuestionEndsTheProgram) {
  // One answer leads to the count question; the first F10 returns to the hours and the second ends
  // the program.
  answers({"24"});
  term.extended(scan::f10).extended(scan::f10);
  // The farewell picture drops the keys that come while it draws and waits for one after.
  term.press(TerminalKey::character(' '), std::chrono::seconds(5));
  run();
  EXPECT_TRUE(ended);
}

TEST_F(Dialogue, AccessoriesComeBackToTheSameQuestionWithAnEmptyLine) {
  for (auto key : {scan::f1, scan::f2, scan::f3}) {
    SCOPED_TRACE(static_cast<int>(key));
    resetConsole();
    term = ScriptedTerminal{};
    // Cleared so that the topic checked after F1 must have been set during this pass.
    helpTopic = {};
    answers({"24", "4", "100"});
    // Each accessory needs its own closing key below, or the script would run out inside it and
    // the question would not be back on the screen.
    term.extended(key);
    if (key == scan::f3) term.character(keyEsc);  // the calculator closes on Esc
    if (key == scan::f2) term.character(' ');     // ends the blanker
    if (key == scan::f1) term.character(keyEsc);  // the help viewer waits for its leaving key
    run();
    EXPECT_EQ(promptShown(volumePrompt("2", "-ой"_cp).size()), volumePrompt("2", "-ой"_cp));
    EXPECT_EQ(rowText(6, 48, 56), std::string(9, ' ')) << "the answer line starts empty";
    EXPECT_FALSE(wrongInputShown());
    if (key == scan::f1) {
      EXPECT_EQ(helpTopic.firstRecord, volumeHelp.firstRecord);
      EXPECT_EQ(helpTopic.lastRecord, volumeHelp.lastRecord);
    }
  }
}

TEST_F(Dialogue, HelpTopicOfEachQuestion) {
  const std::pair<std::vector<std::string>, HelpTopic> cases[] = {
      {{}, hoursHelp}, {{"24"}, dripCountHelp}, {{"24", "4"}, volumeHelp}};
  for (const auto& [before, topic] : cases) {
    resetConsole();
    term = ScriptedTerminal{};
    helpTopic = {};
    answers(before);
    // No leaving key follows: the topic is already set when the help opens, and that is all the
    // test reads.
    term.extended(scan::f1);
    run();
    EXPECT_EQ(helpTopic.firstRecord, topic.firstRecord);
    EXPECT_EQ(helpTopic.lastRecord, topic.lastRecord);
  }
}

TEST_F(Dialogue, AMarkerAfterDigitsIsPartOfTheNumber) {
  answers({"24"});
  // No Enter is queued, so F1 itself has to end the line. With digits before it the marker opens
  // no help, and the answer reads as 12.
  term.type("12").extended(scan::f1);
  run();
  EXPECT_EQ(infusionPlan.dripCount, 12.0f);
  EXPECT_EQ(promptShown(volumePrompt("1", "-ой"_cp).size()), volumePrompt("1", "-ой"_cp));
}

TEST_F(Dialogue, AMarkerTypedOnTheKeyboardIsRefusedAndNoCommand) {
  for (char marker : {markerF1, markerF2, markerF3, markerF9, markerF10}) {
    SCOPED_TRACE(static_cast<int>(static_cast<std::uint8_t>(marker)));
    resetConsole();
    term = ScriptedTerminal{};
    answers({"24"});
    // The typed marker beeps and stays out of the line, so this answer is 3. The next line holds a
    // marker alone and so ends up empty, giving the second beep.
    term.character(static_cast<std::uint8_t>(marker)).type("3").character(keyEnter);
    term.character(static_cast<std::uint8_t>(marker)).character(keyEnter);
    run();
    EXPECT_EQ(term.bells(), 2);
    EXPECT_EQ(infusionPlan.dripCount, 3.0f);
    EXPECT_TRUE(wrongInputShown());  // the second answer is empty, not a command
    EXPECT_EQ(promptShown(volumePrompt("1", "-ой"_cp).size()), volumePrompt("1", "-ой"_cp));
  }
}

TEST_F(Dialogue, TwoDigitDripsStandInAWiderBox) {
  std::vector<std::string> lines{"24", "12"};
  // Nine volumes after the hours and the count bring up drip 10. Its extra digit moves the right
  // border from column 57 to 58; dropping one volume below returns to drip 9 and the narrower box.
  for (int i = 0; i < 9; ++i)
    lines.push_back("100");
  answers(lines);
  run();
  EXPECT_EQ(promptShown(volumePrompt("10", "-ой"_cp).size()), volumePrompt("10", "-ой"_cp));
  EXPECT_EQ(rowText(5, 58, 58), "╗"_cp);
  EXPECT_EQ(rowText(6, 59, 59), "█"_cp);

  resetConsole();
  term = ScriptedTerminal{};
  lines.pop_back();
  answers(lines);
  run();
  EXPECT_EQ(promptShown(volumePrompt("9", "-ой"_cp).size()), volumePrompt("9", "-ой"_cp));
  EXPECT_EQ(rowText(5, 57, 57), "╗"_cp);
}

TEST_F(Dialogue, LeavingTheResultAsksTheVolumesAgainFromDripOne) {
  answers({"24", "2", "500", "600"});
  // F10 leaves the result for drip 1, where 700 replaces 500. Drip 2 is asked next but not
  // answered, so its 600 from the first round must still be there.
  term.extended(scan::f10);
  answers({"700"});
  run();
  EXPECT_EQ(infusionPlan.totalHours, 24.0f);
  EXPECT_EQ(infusionPlan.dripCount, 2.0f);
  EXPECT_EQ(infusionPlan.volume[1], 700.0f);
  EXPECT_EQ(infusionPlan.volume[2], 600.0f);
  EXPECT_EQ(promptShown(volumePrompt("2", "-ой"_cp).size()), volumePrompt("2", "-ой"_cp));
}

TEST_F(Dialogue, ANewDripCountStartsANewLoop) {
  answers({"24", "3", "100"});
  // The first F10 goes from drip 2 to drip 1, the second to the drip count.
  term.extended(scan::f10).extended(scan::f10);
  answers({"2", "200", "300"});
  term.character(keyEsc);
  run();
  EXPECT_EQ(infusionPlan.dripCount, 2.0f);
  EXPECT_EQ(promptShown(volumePrompt("1", "-ой"_cp).size()), volumePrompt("1", "-ой"_cp))
      << "after drip 2 of the new count the result comes, then drip 1 again";
}

// Whatever is typed at a question, the answer is a valid value or the wrong-input message.
TEST_F(Dialogue, AnyTextGetsAValueOrTheWrongInputMessage) {
  // The fixed seed gives the same 150 scripts on every run, so a failing trial number can be
  // repeated.
  std::mt19937 random(7);
  const std::vector<std::string> reach[] = {{}, {"24"}, {"24", "4"}};
  for (int trial = 0; trial < 150; ++trial) {
    const auto& before = reach[static_cast<std::size_t>(trial) % 3];
    resetConsole();
    term = ScriptedTerminal{};
    answers(before);
    // About half the scripts stay under 12 keys, where a valid number is likelier; the others run
    // to as many as 299.
    const std::size_t length = random() % 2 == 0 ? random() % 12 : random() % 300;
    for (std::size_t i = 0; i < length; ++i) {
      switch (random() % 6) {
        case 0:  // digits, points, signs and exponents make the likeliest numbers
          term.character("0123456789.-+eEdD&hHoO "[random() % 23]);
          break;
        case 1:
          term.extended(static_cast<std::uint8_t>(random() % 256));
          break;
        default: {
          auto c = static_cast<char>(random() % 256);
          // A random Enter would end the answer early, so the typed one comes last. Function keys
          // among the extended codes can still end a line sooner.
          if (c == keyEnter) c = 'x';
          term.character(c);
        }
      }
    }
    term.character(keyEnter);
    run();
    SCOPED_TRACE(trial);
    const bool wrong = wrongInputShown();
    const auto question = before.size();
    // Advanced means that the next question is showing: the count after the hours, drip 1 after
    // the count, drip 2 after drip 1.
    const bool advanced =
        question == 0 ? promptShown(countPrompt.size()) == countPrompt
        : question == 1
            ? promptShown(volumePrompt("1", "-ой"_cp).size()) == volumePrompt("1", "-ой"_cp)
            : promptShown(volumePrompt("2", "-ой"_cp).size()) == volumePrompt("2", "-ой"_cp);
    // Otherwise the answer was a command alone: an accessory or a step back shows a question.
    const bool asking = promptShown(hoursPrompt.size()) == hoursPrompt ||
                        promptShown(countPrompt.size()) == countPrompt ||
                        rowText(6, 12, 24) == "Введите объем"_cp;
    EXPECT_TRUE(wrong || advanced || asking || ended);
    // Only an accepted answer has to have left a value in infusionPlan, and it must lie within the
    // limits tested in BoundsOfEachQuestion.
    if (advanced) {
      const float value = question == 0   ? infusionPlan.totalHours
                          : question == 1 ? infusionPlan.dripCount
                                          : infusionPlan.volume[1];
      const float low = question == 0 ? 1 : question == 1 ? 2 : 10;
      const float high = question == 0 ? 36 : question == 1 ? 12 : 9999.9f;
      EXPECT_GE(value, low);
      EXPECT_LE(value, high);
    }
  }
}

}  // namespace
}  // namespace korvela

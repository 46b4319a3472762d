// The panel's questions: an accessory opened after typing keeps the answer, F10 leaves whatever
// the line holds, and a comma in the mL left is refused with what to type instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/keys.h"
#include "shell/startup.h"
#include "support/bedside_console.h"

namespace korvela {
namespace {

using testing::screenText;
using testing::text;

class BedsideQuestions : public testing::BedsideConsole {
 protected:
  void SetUp() override {
    BedsideConsole::SetUp();
    std::filesystem::copy_file(std::filesystem::path(KORVELA_RUN_DIR) / "kor_help.dat",
                               "kor_help.dat");
  }
  // A point in the script: the screen there is the one shown when the next key was taken.
  std::size_t here() const { return term.keysLeft(); }
  const ScriptedTerminal::Shown& at(std::size_t point) const { return term.shownAtKey(point); }
};

// The reading's three questions, where the answer begins on row 9, and their answers.
struct Question {
  const char* answer;
  int column;
};
constexpr Question readingQuestions[] = {{"11:00", 58}, {"1", 53}, {"280", 54}};

TEST_F(BedsideQuestions, AnAccessoryAtAReadingQuestionKeepsTheAnswer) {
  // The panel after the reading typed straight through, to compare with.
  typicalRoad();
  term.extended(scan::f5).extended(scan::f7);
  for (const auto& q : readingQuestions)
    term.type(q.answer).character(keyEnter);
  run();
  const ScreenPage plain = screenPage(0);
  ASSERT_EQ(text(plain, 10, 3, 13), "Замер 11:00") << screenText(plain);

  const struct {
    std::uint8_t key;
    std::size_t question;
    bool fromTheStart;  // the cursor taken back to the line's start first (overwrite mode)
    const char* shown;  // a text the accessory shows on row 6 or 20 from column 26 or 50
    char close;
  } cases[] = {
      {scan::f1, 0, false, "ПОМОЩЬ: ПАНЕЛЬ У ПОСТЕЛИ (F5)", keyEsc},
      {scan::f2, 0, false, nullptr, ' '},
      {scan::f3, 0, false, "        КАЛЬКУЛЯТОР       ", keyEsc},
      {scan::f1, 0, true, "ПОМОЩЬ: ПАНЕЛЬ У ПОСТЕЛИ (F5)", keyEsc},
      {scan::f3, 1, false, "        КАЛЬКУЛЯТОР       ", keyEsc},
      {scan::f1, 2, true, "ПОМОЩЬ: ПАНЕЛЬ У ПОСТЕЛИ (F5)", keyEsc},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("scan code " + std::to_string(c.key) + " at question " +
                 std::to_string(c.question));
    restart();
    typicalRoad();
    term.extended(scan::f5).extended(scan::f7);
    for (std::size_t q = 0; q < c.question; ++q)
      term.type(readingQuestions[q].answer).character(keyEnter);
    const auto& asked = readingQuestions[c.question];
    term.type(asked.answer);
    if (c.fromTheStart) term.extended(scan::home);
    term.extended(c.key);
    const auto accessory = here();
    term.character(c.close);
    const auto back = here();
    term.character(keyEnter);
    for (std::size_t q = c.question + 1; q < 3; ++q)
      term.type(readingQuestions[q].answer).character(keyEnter);
    run();

    const auto& open = at(accessory).text;
    if (c.key == scan::f1)
      EXPECT_EQ(text(open, 6, 26, 54), c.shown) << screenText(open);
    else if (c.key == scan::f3)
      EXPECT_EQ(text(open, 20, 50, 75), c.shown) << screenText(open);
    else
      EXPECT_NE(text(open, 9, 22, 34), "Время замера,") << "blanked" << screenText(open);
    const std::string answer = asked.answer;
    const int end = asked.column + static_cast<int>(answer.size());
    EXPECT_EQ(text(at(back).text, 9, asked.column, end), answer + " ")
        << "the same question with the answer" << screenText(at(back).text);
    EXPECT_EQ(at(back).cursor.row, 9);
    EXPECT_EQ(at(back).cursor.column, end) << "the cursor after the answer";
    EXPECT_EQ(screenText(screenPage(0)), screenText(plain)) << "the same reading";
    EXPECT_EQ(term.bells(), 0);
  }
}

TEST_F(BedsideQuestions, HelpAtTheStartQuestionKeepsTheTimeTyped) {
  typicalRoad();
  term.extended(scan::f5).extended(scan::f4).type("09:30").extended(scan::f1);
  const auto help = here();
  term.character(keyEsc);
  const auto back = here();
  term.character(keyEnter);
  run();
  EXPECT_EQ(text(at(help).text, 6, 26, 54), "ПОМОЩЬ: ПАНЕЛЬ У ПОСТЕЛИ (F5)");
  EXPECT_EQ(text(at(back).text, 9, 22, 54), "Время начала, часы:минуты? 09:30 ")
      << screenText(at(back).text);
  EXPECT_EQ(at(back).cursor.column, 54);
  EXPECT_EQ(text(screenPage(0), 2, 21, 32), "Начало 09:30") << screenText(screenPage(0));
}

TEST_F(BedsideQuestions, F10LeavesAFullLineWithoutTakingIt) {
  typicalRoad();
  // Nine characters fill the mL-left line: F10's marker has no room in it.
  term.extended(scan::f5).extended(scan::f7).type("11:00").character(keyEnter);
  term.type("1").character(keyEnter).type("000000280").extended(scan::f10);
  run();
  EXPECT_EQ(text(screenPage(0), 10, 3, 21), "При целых каплях ко") << screenText(screenPage(0));
  EXPECT_EQ(text(screenPage(0), 9, 20, 30), std::string(11, ' ')) << "no box";
}

TEST_F(BedsideQuestions, ACommaInTheMillilitresLeftSaysToTypeThePoint) {
  const struct {
    int question;  // 0 the start, 1 the reading's time, 2 the mL left
    const char* typed;
    const char* second;  // the message's second line, from column 21 to 60
  } cases[] = {
      {2, "280,5", " Дробную часть отделяйте точкой: 280.5  "},
      {2, " 280, ", " Дробную часть отделяйте точкой: 280.0  "},
      {2, "600,5", "    Дробную часть отделяйте точкой.     "},
      {2, "280,55", "    Дробную часть отделяйте точкой.     "},
      {1, "11,00", "        Попробуем ввести заново!        "},
      {0, "08,30", "        Попробуем ввести заново!        "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    restart();
    typicalRoad();
    term.extended(scan::f5);
    if (c.question == 0) {
      term.extended(scan::f4);
    } else {
      term.extended(scan::f7);
      if (c.question == 2) term.type("11:00").character(keyEnter).type("1").character(keyEnter);
    }
    term.type(c.typed).character(keyEnter);
    const auto message = here();
    term.character(' ');
    const auto again = here();
    term.type(c.question == 0 ? "08:30" : c.question == 1 ? "11:00" : "280.5");
    term.character(keyEnter);
    if (c.question == 1) term.type("1").character(keyEnter).type("280").character(keyEnter);
    run();
    const auto& box = at(message).text;
    EXPECT_EQ(text(box, 12, 34, 45), "Неправильно!") << screenText(box);
    EXPECT_EQ(text(box, 13, 21, 60), c.second) << screenText(box);
    EXPECT_EQ(text(at(again).text, 9, 20, 21), "║ ") << "asked again";
    if (c.question == 0)
      EXPECT_EQ(text(screenPage(0), 2, 21, 32), "Начало 08:30");
    else
      EXPECT_EQ(text(screenPage(0), 10, 3, 28),
                c.question == 2 ? "Замер 11:00 № 1: 280.5 мл " : "Замер 11:00 № 1: 280.0 мл ")
          << screenText(screenPage(0));
  }
}

}  // namespace
}  // namespace korvela

#include "modelling/report.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "console/keys.h"
#include "console/strings.h"
#include "modelling/schedule.h"
#include "shell/startup.h"
#include "support/fake_spooler.h"
#include "support/golden_screen.h"
#include "support/plans.h"
#include "support/scripted_console.h"
#include "support/temp_dir.h"

namespace korvela {
namespace {

using testing::attributeAt;
using testing::blanks;
using testing::documentLines;
using testing::fileBytes;
using testing::planOf;
using testing::rowText;

// Lines as the file holds them: each ended by CR LF.
std::string linesOf(std::initializer_list<std::string_view> lines) {
  std::string s;
  for (auto line : lines)
    s += std::string(line) + "\r\n";
  return s;
}

const std::string equalsRule(75, '=');

class Report : public testing::ScriptedConsole {
 protected:
  static InfusionPlan typicalPlan() { return planOf(24, {500, 500, 500, 500}); }
  static void print(const InfusionPlan& plan) { printReport(plan, testing::evenSchedule(plan)); }
  std::string report() const { return fileBytes(dir.path() / "kor_prn_.tmp"); }

  testing::TempDir dir;
  testing::FakeSpooler lp{dir.path()};
};

const std::string typicalReport = linesOf({
    equalsRule,
    "ОТЧЕТ ПОЛЬЗОВАТЕЛЬСКОЙ УТИЛИТЫ =КОРВЕЛА="_cp,
    std::string(40, '-'),
    "Суммаpная длительность инфузии : 24 час."_cp,
    "Всего капельниц                :  4"_cp,
    equalsRule,
    "РЕЗУЛЬТАТЫ МОДЕЛИРОВАНИЯ ИНФУЗИЙ"_cp,
    std::string(75, '-'),
    " 1-я капельница:    500.0 мл.         6 час.  0 мин.         27.8 кап/мин."_cp,
    " 2-я капельница:    500.0 мл.         6 час.  0 мин.         27.8 кап/мин."_cp,
    " 3-я капельница:    500.0 мл.         6 час.  0 мин.         27.8 кап/мин."_cp,
    " 4-я капельница:    500.0 мл.         6 час.  0 мин.         27.8 кап/мин."_cp,
    equalsRule,
});

TEST_F(Report, TheTypicalRoadByteForByteAndAsTheSpoolerGetsIt) {
  print(typicalPlan());
  EXPECT_EQ(report(), typicalReport);

  // lp is given a UTF-8 copy, line ends kept as line ends; the copy is gone afterwards.
  ASSERT_EQ(lp.runs(), 1);
  EXPECT_EQ(lp.printed(), cp866ToUtf8(typicalReport));
  EXPECT_NE(lp.printed().find("ОТЧЕТ ПОЛЬЗОВАТЕЛЬСКОЙ УТИЛИТЫ =КОРВЕЛА=\r\n"), std::string::npos);
  EXPECT_NE(lp.printed().find(" 1-я капельница:    500.0 мл.         6 час.  0 мин.         27.8 "
                              "кап/мин.\r\n"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(lp.spoolFolder()));
}

TEST_F(Report, HoursAndDripCountInTheirTwoColumnPictures) {
  print(planOf(6, {100, 250}));
  const auto lines = documentLines(report());
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[3], "Суммаpная длительность инфузии :  6 час."_cp);
  EXPECT_EQ(lines[4], "Всего капельниц                :  2"_cp);
  // 180 minutes each: 250 / 180 * 20 = 27.78 drops a minute.
  EXPECT_EQ(lines[9],
            " 2-я капельница:    250.0 мл.         3 час.  0 мин.         27.8 кап/мин."_cp);
}

TEST_F(Report, ARateWiderThanItsPicturePutsTheUnitOnALineOfItsOwn) {
  // 180 minutes each: 9999.9 / 180 * 20 = 1111.1 drops a minute, seven characters from column 61.
  print(planOf(36, std::vector<float>(12, 9999.9f)));
  const auto lines = documentLines(report());
  ASSERT_EQ(lines.size(), 9u + 2 * 12);
  const char* numbers[] = {" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", "10", "11", "12"};
  for (int drip = 1; drip <= 12; ++drip) {
    const auto first = static_cast<std::size_t>(8 + 2 * (drip - 1));
    EXPECT_EQ(lines[first],
              joined({numbers[drip - 1],
                      "-я капельница:   9999.9 мл.         3 час.  0 мин.        %1111.1"_cp}))
        << drip;
    EXPECT_EQ(lines[first + 1], joined({std::string(66, ' '), "кап/мин."_cp})) << drip;
  }
  EXPECT_EQ(lines.back(), equalsRule);
}

TEST_F(Report, PrintingAgainReplacesTheFile) {
  print(typicalPlan());
  print(planOf(2, {10, 10}));
  const std::string second = linesOf({
      equalsRule,
      "ОТЧЕТ ПОЛЬЗОВАТЕЛЬСКОЙ УТИЛИТЫ =КОРВЕЛА="_cp,
      std::string(40, '-'),
      "Суммаpная длительность инфузии :  2 час."_cp,
      "Всего капельниц                :  2"_cp,
      equalsRule,
      "РЕЗУЛЬТАТЫ МОДЕЛИРОВАНИЯ ИНФУЗИЙ"_cp,
      std::string(75, '-'),
      " 1-я капельница:     10.0 мл.         1 час.  0 мин.          3.3 кап/мин."_cp,
      " 2-я капельница:     10.0 мл.         1 час.  0 мин.          3.3 кап/мин."_cp,
      equalsRule,
  });
  EXPECT_EQ(report(), second);
  EXPECT_EQ(lp.runs(), 2);
  EXPECT_EQ(lp.printed(), cp866ToUtf8(second));
}

TEST_F(Report, TheWaitingBoxIsShownWhileTheSpoolerRuns) {
  print(typicalPlan());
  // The box bright white on green (15 on 10) in the middle of the screen.
  EXPECT_TRUE(testing::isGoldenScreen(screenPage(0), "printing_wait_box"));
  // Nothing presents after lp has run, so the last frame is the one shown before it ran.
  ASSERT_TRUE(term.lastShown());
  EXPECT_EQ(term.lastShown()->text, screenPage(0));
}

// The box is on the terminal before the file is written: a file that cannot be written fails
// with the box already shown.
TEST_F(Report, TheWaitingBoxIsShownBeforeTheFileIsWritten) {
  std::filesystem::create_directory("kor_prn_.tmp");
  int number = 0;
  try {
    print(typicalPlan());
  } catch (const Failure& f) {
    number = f.number();
  }
  EXPECT_EQ(number, error::pathFileAccessError);  // as a folder under the name always did
  ASSERT_TRUE(term.lastShown());
  EXPECT_EQ(term.lastShown()->text, screenPage(0));
  EXPECT_EQ(rowText(15, 22, 58), " ║      Пожалуйста, подождите!     ║ "_cp);
  EXPECT_EQ(lp.runs(), 0);
}

// A link planted under the report's name is replaced by the report; its target stays as it was.
TEST_F(Report, APlantedLinkIsReplacedNotWrittenThrough) {
  std::filesystem::create_directory("guarded");
  std::ofstream("guarded/passwd") << "root:x:0:0\n";
  std::filesystem::create_symlink("guarded/passwd", "kor_prn_.tmp");
  std::filesystem::create_symlink("guarded/absent", "dangling");
  print(typicalPlan());
  EXPECT_EQ(fileBytes("guarded/passwd"), "root:x:0:0\n");
  EXPECT_FALSE(std::filesystem::is_symlink("kor_prn_.tmp"));
  EXPECT_EQ(report(), typicalReport);
  EXPECT_EQ(lp.printed(), cp866ToUtf8(typicalReport));
}

// Past a file-size limit (ulimit -f) the write fails as on a full disk, and the report of the
// print before stays whole, with no private file left beside it.
TEST_F(Report, AFileSizeLimitIsAFullDiskAndKeepsTheOldReport) {
  print(planOf(2, {10, 10}));
  const std::string before = report();
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = 200;  // less than a report of four drips
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
  int number = 0;
  try {
    print(typicalPlan());
  } catch (const Failure& f) {
    number = f.number();
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(number, error::diskFull);
  EXPECT_EQ(report(), before);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().rfind(".kor_prn_", 0), std::string::npos)
        << entry.path();
  EXPECT_EQ(lp.runs(), 1);
}

// The whole program: the typical road, one minute moved to drip 2, then F9.
TEST_F(Report, FromTheResultScreenAfterAnAdjustment) {
  typicalRoad();
  term.extended(scan::left).extended(scan::f9);
  run();
  ASSERT_EQ(term.keysLeft(), 0u);
  ASSERT_EQ(lp.runs(), 1);
  const auto lines = documentLines(report());
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[3], "Суммаpная длительность инфузии : 24 час."_cp);
  EXPECT_EQ(lines[4], "Всего капельниц                :  4"_cp);
  EXPECT_EQ(lines[8],
            " 1-я капельница:    500.0 мл.         5 час. 59 мин.         27.9 кап/мин."_cp);
  EXPECT_EQ(lines[9],
            " 2-я капельница:    500.0 мл.         6 час.  1 мин.         27.7 кап/мин."_cp);
  EXPECT_EQ(lines[10],
            " 3-я капельница:    500.0 мл.         6 час.  0 мин.         27.8 кап/мин."_cp);
  // Back on the result screen: the waiting box is gone.
  EXPECT_EQ(rowText(15, 22, 58).find("Пожалуйста"_cp), std::string::npos);
}

// An lp that is missing, cannot be run or fails: after the waiting box a message says the report
// is on disk but not printed; a key gives the result screen back with the plan as it was.
TEST_F(Report, NoPrinterTookTheReport) {
  const auto road = [this] {
    typicalRoad();
    term.extended(scan::left);
  };
  road();
  run();
  const ScreenPage resultScreen = screenPage(0);

  struct Case {
    const char* what;
    void (*spoil)(testing::FakeSpooler&);
  };
  const Case cases[] = {
      {"missing", [](testing::FakeSpooler& l) { l.remove(); }},
      {"not executable", [](testing::FakeSpooler& l) { l.makeUnexecutable(); }},
      {"bad interpreter", [](testing::FakeSpooler& l) { l.giveBadInterpreter(); }},
      {"failing", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("kor_prn_.tmp");
    testing::FakeSpooler spooler{dir.path() / c.what, c.spoil ? 0 : 1};
    if (c.spoil) c.spoil(spooler);
    resetConsole();
    term = ScriptedTerminal{};
    road();
    term.extended(scan::f9);
    run();
    EXPECT_EQ(rowText(12, 21, 60), joined({blanks(7), "Принтер не принял документ"_cp, blanks(7)}));
    EXPECT_EQ(rowText(13, 21, 60),
              joined({blanks(4), "Он сохранен в файле kor_prn_.tmp"_cp, blanks(4)}));
    EXPECT_EQ(attributeAt(12, 28), 0x4E);  // the message box's yellow on red
    EXPECT_EQ(rowText(17, 22, 58), " ╚═════════════════════════════════╝ "_cp);
    const auto lines = documentLines(report());
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[8],
              " 1-я капельница:    500.0 мл.         5 час. 59 мин.         27.9 кап/мин."_cp);

    resetConsole();
    term = ScriptedTerminal{};
    road();
    // The key that closes the message comes once it is up: one typed while the waiting box was
    // up would be dropped.
    term.extended(scan::f9).press(TerminalKey::character(' '), std::chrono::milliseconds(1));
    run();
    EXPECT_EQ(term.keysLeft(), 0u);
    EXPECT_EQ(screenPage(0), resultScreen);
    EXPECT_EQ(spooler.runs(), c.spoil ? 0 : 2);
  }
}

}  // namespace
}  // namespace korvela

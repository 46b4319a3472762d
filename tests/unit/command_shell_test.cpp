/*
 * Runs print commands through runCommand against a fake lp on a scripted console and checks what
 * reaches the spooler. Each test passes in command lines, then looks at the failure number, the
 * run count, or the arguments and bytes the fake recorded. The report is written to a temporary
 * directory first, and the lines name it without a path, so that directory has to be the current
 * one.
 */
#include "console/command_shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/fake_spooler.h"
#include "support/scripted_console.h"
#include "support/temp_dir.h"

namespace korvela {
namespace {

namespace fs = std::filesystem;
using testing::fileBytes;

class CommandShell : public testing::ScriptedConsole {
 protected:
  void SetUp() override {
    ScriptedConsole::SetUp();
    std::ofstream(dir.path() / "kor_prn_.tmp", std::ios::binary) << report;
  }
  // Gives the number of the Failure thrown, or 0 when the line ran without one; any other
  // exception passes through and fails the test.
  static int failureOf(std::string_view line) {
    try {
      runCommand(line);
    } catch (const Failure& f) {
      return f.number();
    }
    return 0;
  }
  // lp read the job on its input: no copy of it was made anywhere.
  void expectNoCopy() {
    EXPECT_TRUE(fs::is_empty(lp.spoolFolder()));
    std::vector<fs::path> here;
    for (const auto& entry : fs::directory_iterator(dir.path()))
      if (entry.path().filename() != "lp-bin" && entry.path().filename() != "spool")
        here.push_back(entry.path().filename());
    EXPECT_EQ(here, std::vector<fs::path>{"kor_prn_.tmp"});
  }

  // Held in code page 866, so its bytes differ from the UTF-8 literal that the printed text is
  // compared with.
  const std::string report{"ОТЧЕТ\r\n╔═╗ 27.8 кап/мин.\r\n"_cp};
  // Declared before lp, whose constructor takes its path; members are destroyed in reverse order,
  // so lp goes first.
  testing::TempDir dir;
  testing::FakeSpooler lp{dir.path()};
};

TEST_F(CommandShell, ThePrintCommandInItsSpellings) {
  for (const char* line :
       {"copy kor_prn_.tmp prn > nul", "COPY kor_prn_.tmp PRN > NUL",
        "  copy\tkor_prn_.tmp  prn>nul ", "Copy kor_prn_.tmp Prn", "copy kor_prn_.tmp prn >nul"}) {
    SCOPED_TRACE(line);
    // One fake serves the whole loop, so each spelling must add exactly one run to the count so
    // far.
    const int before = lp.runs();
    EXPECT_EQ(failureOf(line), 0);
    ASSERT_EQ(lp.runs(), before + 1);
    const auto args = lp.arguments();
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0], "-t");
    EXPECT_EQ(args[1], "kor_prn_.tmp");
    expectNoCopy();
    // The spooler reads UTF-8; the file stays as it was written.
    EXPECT_EQ(lp.printed(), "ОТЧЕТ\r\n╔═╗ 27.8 кап/мин.\r\n");
    EXPECT_EQ(fileBytes(dir.path() / "kor_prn_.tmp"), report);
  }
}

TEST_F(CommandShell, LinesOfAnyOtherFormFailWithFiveAndStartNothing) {
  for (const char* line :
       {"", "   ", "dir", "copy", "copy kor_prn_.tmp", "copy kor_prn_.tmp lpt1",
        "copy kor_prn_.tmp prn > out.txt", "copy kor_prn_.tmp prn >> nul",
        "copy kor_prn_.tmp prn > nul extra", "copy kor_prn_.tmp prn nul", "type kor_prn_.tmp > prn",
        "copy kor_prn_.tmp kor_prn_.tmp prn", "xcopy kor_prn_.tmp prn",
        // names beyond a plain one in the current directory
        "copy ../kor_prn_.tmp prn", "copy /etc/passwd prn", "copy sub\\kor_prn_.tmp prn",
        "copy c:kor_prn_.tmp prn", "copy *.tmp prn", "copy kor;rm prn", "copy $(id) prn",
        "copy `id` prn", "copy a|b prn", "copy a&b prn", "copy 'a' prn", "copy -d prn",
        "copy .. prn", "copy kor\x01.tmp prn", "copy \x8a\xae\xe0.tmp prn"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(failureOf(line), 5);
  }
  // The count covers the whole loop: a spooler started by any of the lines would show here.
  EXPECT_EQ(lp.runs(), 0);
}

TEST_F(CommandShell, TheScreenIsPresentedBeforeTheSpoolerRuns) {
  // The changed cell must be part of the page last shown, which is compared with page 0 below.
  putCellCode(15, 30, 'W');
  const auto presents = term.presentCount();
  runCommand("copy kor_prn_.tmp prn > nul");
  EXPECT_GT(term.presentCount(), presents);
  ASSERT_TRUE(term.lastShown());
  EXPECT_EQ(term.lastShown()->text, screenPage(0));
}

// In these cases PRINTER becomes -d only when it is not empty and LPDEST is unset: office alone
// gives four arguments, -d office -t kor_prn_.tmp, while office with ward gives just the last two.
TEST_F(CommandShell, TheDestinationFromTheEnvironment) {
  struct Case {
    const char* printer;
    const char* lpdest;
    std::vector<std::string> leading;  // arguments before "-t"
  };
  const Case cases[] = {
      {nullptr, nullptr, {}}, {"office", nullptr, {"-d", "office"}},
      {"", nullptr, {}},      {"office", "ward", {}},  // lp itself takes LPDEST first
      {nullptr, "ward", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.printer ? c.printer : "-") + "/" + (c.lpdest ? c.lpdest : "-"));
    // The environment outlasts a pass of the loop, so an unset case has to clear what an earlier
    // one left.
    c.printer ? setenv("PRINTER", c.printer, 1) : unsetenv("PRINTER");
    c.lpdest ? setenv("LPDEST", c.lpdest, 1) : unsetenv("LPDEST");
    runCommand("copy kor_prn_.tmp prn > nul");
    auto args = lp.arguments();
    ASSERT_EQ(args.size(), c.leading.size() + 2);
    EXPECT_EQ(
        std::vector<std::string>(args.begin(), args.begin() + static_cast<long>(c.leading.size())),
        c.leading);
    EXPECT_EQ(lp.lpdestSeen(), c.lpdest ? c.lpdest : "-");
  }
}

// Arguments reach lp as they are: a shell would run the substitutions or split at blanks.
TEST_F(CommandShell, NoShellReadsTheArguments) {
  setenv("PRINTER", "office $(touch subst1) `touch subst2`; touch subst3", 1);
  runCommand("copy kor_prn_.tmp prn > nul");
  const auto args = lp.arguments();
  // The whole value must arrive as the single argument after -d; splitting it at blanks would give
  // more than four.
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(args[1], "office $(touch subst1) `touch subst2`; touch subst3");
  EXPECT_EQ(lp.printed(), "ОТЧЕТ\r\n╔═╗ 27.8 кап/мин.\r\n");
  for (const char* name : {"subst1", "subst2", "subst3"})
    EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
}

TEST_F(CommandShell, AFileThatCannotBeReadIsTheCopyCommandsOwnOutcome) {
  fs::create_directory("folder.tmp");
  // Nothing opens the writing end, so a blocking open for reading would hang the test.
  ASSERT_EQ(::mkfifo("fifo.tmp", 0600), 0);
  for (const char* line :
       {"copy absent.tmp prn > nul", "copy folder.tmp prn", "copy fifo.tmp prn > nul"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(failureOf(line), 0);  // and a FIFO is not waited on
  }
  EXPECT_EQ(lp.runs(), 0);
}

// A missing lp is not a Failure: the command returns normally and the report stays on disk byte
// for byte.
TEST_F(CommandShell, WithoutASpoolerNothingIsPrintedAndNothingFails) {
  lp.remove();
  EXPECT_EQ(failureOf("copy kor_prn_.tmp prn > nul"), 0);
  EXPECT_TRUE(fs::is_empty(lp.spoolFolder()));
  EXPECT_EQ(fileBytes("kor_prn_.tmp"), report);
}

}  // namespace
}  // namespace korvela

// The wait for the spooler: bounded, keys typed meanwhile dropped, a spooler that hangs stopped
// with all it started.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/spooler_wait.h"
#include "console/strings.h"
#include "platform/print_spooler.h"
#include "shell/startup.h"
#include "support/fake_spooler.h"
#include "support/scoped_variable.h"
#include "support/scripted_console.h"

namespace korvela {
namespace {

using testing::blanks;
using testing::rowText;

// The variable that shortens the wait for the spooler.
constexpr const char* waitVariable = "KORVELA_TEST_SPOOLER_WAIT_MS";

// Whether a process is gone (or only a zombie left for its new parent to reap).
bool gone(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("State:", 0) == 0) return line.find('Z') != std::string::npos;
  return true;
}

TEST(SpoolerWait, TheVariableOnlyShortensTheWait) {
  const struct {
    const char* value;
    long long ms;
  } cases[] = {{nullptr, 30'000}, {"300", 300},         {"0", 0},       {"29999", 29'999},
               {"30000", 30'000}, {"99999999", 30'000}, {"-5", 30'000}, {"abc", 30'000},
               {"300x", 30'000},  {"", 30'000}};
  for (const auto& c : cases) {
    const testing::ScopedVariable variable(waitVariable, c.value);
    EXPECT_EQ(spoolerWait().count(), c.ms) << (c.value ? c.value : "(unset)");
  }
  EXPECT_EQ(spoolerWaitLimit, std::chrono::seconds(30));
}

class PrintingWait : public testing::ScriptedConsole {};

TEST_F(PrintingWait, KeysTypedWhileTheSpoolerRunsAreDropped) {
  testing::FakeSpooler lp{dir.path()};
  lp.takeTime("0.3");
  typicalRoad();
  // Five impatient F9 presses and an Esc: one report, and the result screen stays.
  term.extended(scan::f9);
  for (int i = 0; i < 4; ++i)
    term.extended(scan::f9);
  term.character(keyEsc);
  run();
  EXPECT_EQ(lp.runs(), 1);
  EXPECT_EQ(term.keysDiscarded(), 5u);
  EXPECT_NE(cp866ToUtf8(rowText(10)).find("1-я капельница:"), std::string::npos)
      << "the Esc typed during the wait left the result screen";
}

TEST_F(PrintingWait, ASpoolerThatHangsIsStoppedAfterTheWait) {
  const testing::ScopedVariable variable(waitVariable, "300");
  testing::FakeSpooler lp{dir.path()};
  lp.takeTime("60");
  typicalRoad();
  term.extended(scan::f9).extended(scan::f9);
  // lp would end well after the wait, with success: the refusal shows it was stopped.
  run();
  EXPECT_EQ(lp.runs(), 1);
  EXPECT_EQ(term.keysDiscarded(), 1u);
  EXPECT_EQ(rowText(12, 21, 60), joined({blanks(7), "Принтер не принял документ"_cp, blanks(7)}));
  EXPECT_EQ(rowText(13, 21, 60),
            joined({blanks(4), "Он сохранен в файле kor_prn_.tmp"_cp, blanks(4)}));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "kor_prn_.tmp"));
  ASSERT_NE(lp.waitingPid(), 0);
  EXPECT_TRUE(gone(lp.waitingPid())) << "what the spooler started was left running";
}

// What lp is told: the user's PRINTER as the destination unless lp's own LPDEST is set, the
// job's title, and nothing a shell would read: substitutions and separators stay as they are.
TEST(Spooler, TheArgumentsAndTheDestinationLpIsGiven) {
  const testing::TempDir dir;
  const char* hostile = "office $(touch subst1) `touch subst2`; touch subst3";
  const struct {
    const char* printer;
    const char* lpdest;
    std::vector<std::string> arguments;
  } cases[] = {
      {nullptr, nullptr, {"-t", "kor_prn_.tmp"}},
      {"office", nullptr, {"-d", "office", "-t", "kor_prn_.tmp"}},
      {"", nullptr, {"-t", "kor_prn_.tmp"}},
      {"office", "ward", {"-t", "kor_prn_.tmp"}},  // lp itself takes LPDEST first
      {nullptr, "ward", {"-t", "kor_prn_.tmp"}},
      {hostile, nullptr, {"-d", hostile, "-t", "kor_prn_.tmp"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.printer ? c.printer : "-") + "/" + (c.lpdest ? c.lpdest : "-"));
    testing::FakeSpooler lp{dir.path()};
    const testing::ScopedVariable printer("PRINTER", c.printer);
    const testing::ScopedVariable lpdest("LPDEST", c.lpdest);
    EXPECT_EQ(spoolDocument("kor_prn_.tmp", "\x8e\x92\x97\x85\x92\r\n", spoolerWaitLimit),
              SpoolOutcome::printed);
    EXPECT_EQ(lp.arguments(), c.arguments);
    EXPECT_EQ(lp.lpdestSeen(), c.lpdest ? c.lpdest : "-");
    EXPECT_EQ(lp.printed(), "ОТЧЕТ\r\n") << "the job as UTF-8";
  }
  for (const char* name : {"subst1", "subst2", "subst3"})
    EXPECT_FALSE(std::filesystem::exists(name)) << name;
}

}  // namespace
}  // namespace korvela

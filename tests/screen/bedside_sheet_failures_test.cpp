// F9 on the bedside panel where the sheet cannot be written: a message of the panel's with the
// reason, then the panel again with the plan and its moves, never the error trap.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "bedside/sheet.h"
#include "bedside/start.h"
#include "bedside/state.h"
#include "console/failure.h"
#include "console/strings.h"
#include "platform/keys.h"
#include "shell/startup.h"
#include "support/bedside_console.h"
#include "support/fake_spooler.h"
#include "support/plans.h"

namespace korvela {
namespace {

using testing::screenText;
using testing::text;

class BedsideSheetFailures : public testing::BedsideConsole {};

TEST_F(BedsideSheetFailures, TheMessageThenThePanelWithThePlan) {
  const struct {
    const char* what;
    // Returns void because ASSERT macros need it; a failed one leaves only the lambda, so the case
    // still runs.
    std::function<void()> prepare;
    const char* reason;
  } cases[] = {
      {"a folder", [] { std::filesystem::create_directory(bedsideSheetName); },
       "Причина: вместо файла здесь папка или канал."},
      {"a FIFO", [] { ASSERT_EQ(::mkfifo(bedsideSheetName, 0644), 0); },
       "Причина: вместо файла здесь папка или канал."},
      {"a file-size limit",
       [] {
         // Only the soft limit drops, to 16 bytes. A lowered hard limit could not be raised again
         // without privileges. A write past the limit also raises SIGXFSZ, which by default kills
         // the process.
         const rlimit low{16, RLIM_INFINITY};
         ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
       },
       "Причина: диск заполнен или файл больше допустимого."},
  };
  // The limit holds for the whole process, so it is put back right after each run, before the next
  // case writes files.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  for (const auto& c : cases) {
    restart();
    testing::TempDir folder;
    testing::FakeSpooler lp{folder.path()};
    c.prepare();
    typicalRoad();
    term.extended(scan::left).extended(scan::f5);
    // Nothing is read before run(), so the count of queued keys is the index of the next one. With
    // 10 queued, F9 is key 10, the space 11 and Esc 12, and shownAtKey gives the screen as each
    // was taken.
    const auto panel = term.keysLeft();
    term.extended(scan::f9);
    const auto message = term.keysLeft();
    term.character(' ');
    const auto back = term.keysLeft();
    term.character(keyEsc);
    run();
    ::setrlimit(RLIMIT_FSIZE, &saved);

    const auto& m = term.shownAtKey(message).text;
    const auto shown = screenText(m);
    EXPECT_NE(shown.find("ЛИСТ НЕ НАПЕЧАТАН"), std::string::npos) << c.what << "\n" << shown;
    EXPECT_NE(shown.find("Файл kor_bed_.tmp не записан."), std::string::npos) << c.what;
    EXPECT_NE(shown.find(c.reason), std::string::npos) << c.what << "\n" << shown;
    EXPECT_EQ(term.shownAtKey(back).text, term.shownAtKey(panel).text) << c.what;
    // The one left move before F5 shows as 5 h 59 min, so a plan rebuilt from its answers alone
    // would fail here.
    EXPECT_EQ(text(screenPage(0), 10, 1, 55),
              "   1-я капельница:    500.0 мл.          5 час. 59 мин.")
        << c.what << " lost the plan or its move:\n"
        << screenText(screenPage(0));
    EXPECT_FALSE(ended) << c.what;
    EXPECT_EQ(lp.runs(), 0) << c.what;
    EXPECT_EQ(term.bells(), 1) << c.what;
  }
}

// The sheet gives its failure back and tells nothing itself: no message, no beep, no key waited
// for (the script holds none). The panel tells it, as above.
TEST_F(BedsideSheetFailures, ThePrintGivesItsFailureBackAndTellsNothing) {
  testing::FakeSpooler lp{dir.path()};
  std::filesystem::create_directory(bedsideSheetName);
  const auto plan = testing::planOf(24, {500, 500, 500, 500});
  bedsideSettings.start = startAt(0);
  const auto failure = printBedsideSheet(plan, testing::evenSchedule(plan));
  ASSERT_TRUE(failure.has_value());
  EXPECT_FALSE(failure->onDisk);
  EXPECT_EQ(failure->number, error::pathFileAccessError);
  EXPECT_EQ(term.bells(), 0);
  EXPECT_EQ(screenText(screenPage(0)).find("ЛИСТ НЕ НАПЕЧАТАН"), std::string::npos);
  EXPECT_EQ(lp.runs(), 0);
}

}  // namespace
}  // namespace korvela

// The backend in a child process on a pseudo-terminal of its own, killed or stopped from outside.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/ncurses/ncurses_terminal.h"
#include "pty_fixture.h"

namespace korvela {
namespace {

using testing::readUntil;

bool sameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

bool raw(const termios& t) {
  return (t.c_lflag & (ICANON | ECHO | ISIG)) == 0;
}

// Faults the child makes on a key: a write to an address nothing is mapped at, and a stack that
// grows without end.
volatile std::uintptr_t nowhere = 16;
void writeNowhere() {
  *reinterpret_cast<volatile int*>(nowhere) = 1;
}
volatile int bottom = 1 << 30;  // far below any stack's end
[[gnu::noinline]] int deeper(int n) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(n);
  if (n == bottom) return 0;
  return deeper(n + 1) + frame[0];
}

// A child showing a block at the top left with its cursor hidden, waiting for keys for ever; 'f'
// and 'o' make it fault.
class Shown {
 public:
  Shown(const char* term, void (*beforeOpen)() = nullptr) {
    winsize size{25, 80, 0, 0};
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) std::abort();
    tcgetattr(slave_, &before_);
    pid_ = fork();
    if (pid_ == 0) run(term, beforeOpen);
    ok_ = pid_ > 0 && readUntil(master_, out_, "█");
  }
  ~Shown() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
    close(slave_);
  }
  Shown(const Shown&) = delete;
  Shown& operator=(const Shown&) = delete;

  bool ok() const { return ok_; }
  pid_t pid() const { return pid_; }
  int master() const { return master_; }
  int slave() const { return slave_; }
  std::string& out() { return out_; }
  const termios& before() const { return before_; }
  termios modes() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }
  // The status once the child has ended or stopped.
  int status(int options = 0) {
    int s = 0;
    if (waitpid(pid_, &s, options) != pid_) return -1;
    if (!WIFSTOPPED(s)) reaped_ = true;
    return s;
  }

 private:
  [[noreturn]] void run(const char* term, void (*beforeOpen)()) {
    setpgid(0, 0);  // a group of its own, so that a stop is not discarded as orphaned
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    dup2(slave_, 0);
    dup2(slave_, 1);
    dup2(slave_, 2);
    setenv("TERM", term, 1);
    if (beforeOpen) beforeOpen();
    try {
      auto terminal = NcursesTerminal::open(0, 1);
      ScreenPage page;
      for (std::size_t i = 0; i < page.size(); i += 2) {
        page[i] = ' ';
        page[i + 1] = 0x07;
      }
      page[0] = 219;
      terminal->present(Frame{page, {}});
      for (;;) {
        const auto key = terminal->waitForKey();
        if (key == TerminalKey::character('f')) writeNowhere();
        if (key == TerminalKey::character('o')) _exit(deeper(0));
        terminal->present(Frame{page, {}});
      }
    } catch (...) {
    }
    _exit(99);  // never back into the test runner
  }

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  bool ok_ = false;
  bool reaped_ = false;
  termios before_{};
  std::string out_;
};

// The release build has no handlers of its own before the program's; the sanitizers of the test
// build have some, which are set aside here.
void defaultHandlers() {
  for (int s = 1; s < NSIG; ++s)
    if (s != SIGKILL && s != SIGSTOP) signal(s, SIG_DFL);
}

TEST(FatalSignals, EachGivesTheTerminalBackAndEndsTheProcessByItself) {
  const int signals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT,  SIGABRT,   SIGPIPE,
                         SIGALRM, SIGUSR1, SIGUSR2,   SIGXCPU,  SIGVTALRM, SIGPROF,
                         SIGSYS,  SIGTRAP, SIGSEGV,   SIGBUS,   SIGFPE,    SIGILL,
                         SIGIO,   SIGPWR,  SIGSTKFLT, SIGRTMIN, SIGRTMAX};
  for (int sig : signals) {
    SCOPED_TRACE(strsignal(sig));
    Shown shown("xterm-256color", defaultHandlers);
    ASSERT_TRUE(shown.ok()) << shown.out();
    EXPECT_TRUE(raw(shown.modes()));
    const auto drawn = shown.out().size();
    kill(shown.pid(), sig);
    const int status = shown.status();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    readUntil(shown.master(), shown.out(), "\x1b[?1049l", drawn, 2);  // all there, if at all
    const std::string reset = shown.out().substr(drawn);
    EXPECT_NE(reset.find("\x1b[?25h"), std::string::npos) << reset;    // the cursor shows
    EXPECT_NE(reset.find("\x1b[?1049l"), std::string::npos) << reset;  // the user's screen
    EXPECT_TRUE(sameModes(shown.modes(), shown.before()));
  }
}

TEST(FatalSignals, RealFaultsGiveTheTerminalBackToo) {
  for (const char* key : {"f", "o"}) {
    SCOPED_TRACE(key);
    Shown shown("xterm-256color", defaultHandlers);
    ASSERT_TRUE(shown.ok()) << shown.out();
    const auto drawn = shown.out().size();
    [[maybe_unused]] auto n = write(shown.master(), key, 1);
    const int status = shown.status();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
    readUntil(shown.master(), shown.out(), "\x1b[?1049l", drawn, 2);
    EXPECT_NE(shown.out().find("\x1b[?1049l", drawn), std::string::npos);
    EXPECT_TRUE(sameModes(shown.modes(), shown.before()));
  }
}

TEST(FatalSignals, ResetCarriesNoPaddingAndAHandlerFoundInPlaceStillRuns) {
  // vt100 pads its strings ($<2>, $<5>), which only tputs may see.
  {
    Shown shown("vt100", defaultHandlers);
    ASSERT_TRUE(shown.ok()) << shown.out();
    const auto drawn = shown.out().size();
    kill(shown.pid(), SIGTERM);
    const int status = shown.status();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    readUntil(shown.master(), shown.out(), "\r\n", drawn, 2);
    const std::string reset = shown.out().substr(drawn);
    EXPECT_EQ(reset.find("$<"), std::string::npos) << ::testing::PrintToString(reset);
    EXPECT_NE(reset.find("\x1b[25;1H"), std::string::npos) << ::testing::PrintToString(reset);
    EXPECT_TRUE(sameModes(shown.modes(), shown.before()));
  }
  // As a sanitizer's: it reports and ends the process its own way, once the terminal is back.
  {
    Shown shown("xterm-256color", [] {
      defaultHandlers();
      signal(SIGUSR1, [](int) {
        [[maybe_unused]] auto n = write(1, "own-handler", 11);
        _exit(42);
      });
    });
    ASSERT_TRUE(shown.ok()) << shown.out();
    kill(shown.pid(), SIGUSR1);
    const int status = shown.status();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42) << status;
    readUntil(shown.master(), shown.out(), "own-handler", 0, 2);
    const auto& out = shown.out();
    EXPECT_LT(out.find("\x1b[?1049l"), out.find("own-handler")) << out;
  }
}

TEST(StopAndContinue, TheTerminalIsTheShellsWhileStoppedAndTheProgramsAfter) {
  struct Case {
    int stop;
    bool givenBack;  // a stop the program sees gives the terminal back for its time
  };
  for (const Case c : {Case{SIGTSTP, true}, Case{SIGSTOP, false}}) {
    SCOPED_TRACE(strsignal(c.stop));
    Shown shown("xterm-256color");
    ASSERT_TRUE(shown.ok()) << shown.out();
    const termios program = shown.modes();
    ASSERT_TRUE(raw(program));
    auto drawn = shown.out().size();

    kill(shown.pid(), c.stop);
    int status = shown.status(WUNTRACED);
    ASSERT_TRUE(WIFSTOPPED(status) && WSTOPSIG(status) == c.stop) << status;
    if (c.givenBack) {
      readUntil(shown.master(), shown.out(), "\x1b[?1049l", drawn);
      EXPECT_NE(shown.out().find("\x1b[?1049l", drawn), std::string::npos);
      EXPECT_TRUE(sameModes(shown.modes(), shown.before()));
    }
    // Meanwhile the shell has the terminal in its own modes, and the window becomes smaller.
    tcsetattr(shown.slave(), TCSANOW, &shown.before());
    winsize small{20, 60, 0, 0};
    ioctl(shown.master(), TIOCSWINSZ, &small);
    drawn = shown.out().size();
    kill(shown.pid(), SIGCONT);
    EXPECT_TRUE(readUntil(shown.master(), shown.out(), "80×25", drawn)) << shown.out();
    EXPECT_NE(shown.out().find("\x1b[?1049h", drawn), std::string::npos);
    EXPECT_TRUE(sameModes(shown.modes(), program));

    // Back to full size, the screen is whole again.
    drawn = shown.out().size();
    winsize full{25, 80, 0, 0};
    ioctl(shown.master(), TIOCSWINSZ, &full);
    kill(shown.pid(), SIGWINCH);
    EXPECT_TRUE(readUntil(shown.master(), shown.out(), "█", drawn)) << shown.out();

    kill(shown.pid(), SIGTERM);
    status = shown.status();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_TRUE(sameModes(shown.modes(), shown.before()));
  }
}

}  // namespace
}  // namespace korvela

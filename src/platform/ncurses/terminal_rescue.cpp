#include "platform/ncurses/terminal_rescue.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/ncurses/stderr_hold.h"

// Sanitizer builds end the process with _exit after a report: this is their last call.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace korvela::rescue {

namespace {

// Every signal whose default action ends the process, but SIGXFSZ: a write past the file-size
// limit is to fail with an error, so the program ignores that one. The real-time signals are
// added at arm().
constexpr int namedFatalSignals[] = {SIGINT,  SIGTERM, SIGHUP,   SIGQUIT, SIGABRT,   SIGPIPE,
                                     SIGALRM, SIGUSR1, SIGUSR2,  SIGXCPU, SIGVTALRM, SIGPROF,
                                     SIGSYS,  SIGTRAP, SIGSEGV,  SIGBUS,  SIGFPE,    SIGILL,
                                     SIGIO,   SIGPWR,  SIGSTKFLT};

// Everything the handlers read is set up before they are installed and changed with the
// signals blocked.
struct State {
  SavedModes ttys[2];
  int ttyCount = 0;
  char reset[512];
  std::size_t resetLength = 0;
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t continued = 0;
  int pipe[2] = {-1, -1};
  bool handled[NSIG] = {};
  struct sigaction previous[NSIG];
  struct sigaction stopAction;
  bool armed = false;
};
State state;

// The handlers run on a stack of their own where none is set, so that a stack overflow still
// gives the terminal back.
alignas(16) char alternateStack[64 * 1024];
bool ownStack = false;

void writeReset() {
  std::size_t done = 0;
  while (done < state.resetLength) {
    const ssize_t n = write(state.ttys[0].fd, state.reset + done, state.resetLength - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  for (int i = 0; i < state.ttyCount; ++i)
    tcsetattr(state.ttys[i].fd, TCSANOW, &state.ttys[i].modes);
}

void giveBack() {
  if (!state.active) return;
  state.active = 0;
  writeReset();
  stderrhold::release();
}

void wake(volatile sig_atomic_t& flag) {
  flag = 1;
  const char byte = 'w';
  [[maybe_unused]] const auto n = write(state.pipe[1], &byte, 1);
}

bool isFunction(const struct sigaction& a) {
  return (a.sa_flags & SA_SIGINFO) ? a.sa_sigaction != nullptr
                                   : a.sa_handler != SIG_DFL && a.sa_handler != SIG_IGN;
}

void onFatalSignal(int sig, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  giveBack();
  const auto& previous = state.previous[sig];
  if (isFunction(previous)) {
    // A handler that was there first (a sanitizer's) reports and ends the process its way.
    sigaction(sig, &previous, nullptr);
    if (previous.sa_flags & SA_SIGINFO)
      previous.sa_sigaction(sig, info, context);
    else
      previous.sa_handler(sig);
  } else {
    // Installed with SA_RESETHAND: the default action is back, and runs once the handler
    // returns (a fault that is not sent comes again when its instruction is retried).
    raise(sig);
  }
  errno = savedErrno;
}

// Ctrl+Z is a key in raw mode, so a stop comes from outside: the terminal goes back to the
// shell for the time of the stop, and the key wait is woken to take it on again.
void onStop(int) {
  const int savedErrno = errno;
  if (state.active) writeReset();
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &byDefault, nullptr);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  raise(SIGTSTP);
  sigset_t before;
  sigprocmask(SIG_UNBLOCK, &stop, &before);  // the process stops here until continued
  sigprocmask(SIG_SETMASK, &before, nullptr);
  sigaction(SIGTSTP, &state.stopAction, nullptr);
  wake(state.continued);
  errno = savedErrno;
}

void onContinue(int) {
  const int savedErrno = errno;
  wake(state.continued);
  errno = savedErrno;
}

void onResize(int) {
  const int savedErrno = errno;
  wake(state.resized);
  errno = savedErrno;
}

void onSanitizerDeath() {
  giveBack();
}

// Installs `action` for `sig`. A signal the user's shell ignores (nohup) stays ignored unless
// it is one of the program's wake-ups.
void install(int sig, const struct sigaction& action, bool evenIfIgnored = false) {
  sigaction(sig, &action, &state.previous[sig]);
  const auto& previous = state.previous[sig];
  if (!evenIfIgnored && !(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) {
    sigaction(sig, &state.previous[sig], nullptr);
    return;
  }
  state.handled[sig] = true;
}

void setUpStack() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE)) return;
  stack_t own{};
  own.ss_sp = alternateStack;
  own.ss_size = sizeof alternateStack;
  ownStack = sigaltstack(&own, nullptr) == 0;
}

}  // namespace

bool arm(const SavedModes* ttys, int count) {
  if (state.armed) return false;
  state.ttyCount = std::min(count, 2);
  std::copy(ttys, ttys + state.ttyCount, state.ttys);
  state.active = 0;
  state.resized = 0;
  state.continued = 0;
  state.resetLength = 0;
  std::fill(std::begin(state.handled), std::end(state.handled), false);
  if (pipe2(state.pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  setUpStack();

  struct sigaction fatal {};
  fatal.sa_sigaction = onFatalSignal;
  sigfillset(&fatal.sa_mask);
  fatal.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
  for (int s : namedFatalSignals)
    install(s, fatal);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s)
    install(s, fatal);

  state.stopAction = {};
  state.stopAction.sa_handler = onStop;
  sigfillset(&state.stopAction.sa_mask);
  state.stopAction.sa_flags = SA_RESTART;
  install(SIGTSTP, state.stopAction);

  struct sigaction wakeUp {};
  sigemptyset(&wakeUp.sa_mask);
  wakeUp.sa_flags = SA_RESTART;
  wakeUp.sa_handler = onContinue;
  install(SIGCONT, wakeUp, true);
  wakeUp.sa_handler = onResize;
  install(SIGWINCH, wakeUp, true);

  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(onSanitizerDeath);
  state.armed = true;
  return true;
}

void setResetSequence(std::string_view bytes) {
  SignalBlock block;
  state.resetLength = std::min(bytes.size(), sizeof state.reset);
  std::memcpy(state.reset, bytes.data(), state.resetLength);
}

void setActive(bool active) {
  state.active = active ? 1 : 0;
}

int wakeFd() {
  return state.pipe[0];
}

// The pipe is emptied before the flags are read: a signal in between leaves its byte behind,
// so no wake-up is lost.
WakeUps takeWakeUps() {
  if (!state.resized && !state.continued) return {};
  char buffer[64];
  while (read(state.pipe[0], buffer, sizeof buffer) > 0) {
  }
  WakeUps taken{state.resized != 0, state.continued != 0};
  if (taken.resized) state.resized = 0;
  if (taken.continued) state.continued = 0;
  return taken;
}

void disarm() {
  if (!state.armed) return;
  state.active = 0;
  for (int s = 1; s < NSIG; ++s)
    if (state.handled[s]) sigaction(s, &state.previous[s], nullptr);
  std::fill(std::begin(state.handled), std::end(state.handled), false);
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
  if (ownStack) {
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
    ownStack = false;
  }
  close(state.pipe[0]);
  close(state.pipe[1]);
  state.pipe[0] = state.pipe[1] = -1;
  state.armed = false;
}

SignalBlock::SignalBlock() {
  sigset_t set;
  sigemptyset(&set);
  for (int s = 1; s < NSIG; ++s)
    if (state.handled[s]) sigaddset(&set, s);
  sigprocmask(SIG_BLOCK, &set, &previous_);
}

SignalBlock::~SignalBlock() {
  sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace korvela::rescue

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

constexpr int fatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};
constexpr int signalCount = sizeof fatalSignals / sizeof fatalSignals[0];

// Everything the handler reads is set up before it is installed and changed with the signals
// blocked.
struct State {
  SavedModes ttys[2];
  int ttyCount = 0;
  char reset[512];
  std::size_t resetLength = 0;
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t resized = 0;
  int pipe[2] = {-1, -1};
  struct sigaction previous[signalCount];
  struct sigaction previousWinch;
  bool armed = false;
};
State state;

void giveBack() {
  if (!state.active) return;
  state.active = 0;
  std::size_t done = 0;
  while (done < state.resetLength) {
    const ssize_t n = write(state.ttys[0].fd, state.reset + done, state.resetLength - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  for (int i = 0; i < state.ttyCount; ++i)
    tcsetattr(state.ttys[i].fd, TCSANOW, &state.ttys[i].modes);
  stderrhold::release();
}

void onFatalSignal(int sig) {
  const int savedErrno = errno;
  giveBack();
  // Installed with SA_RESETHAND: the default action is back, and runs once the handler returns.
  raise(sig);
  errno = savedErrno;
}

void onResize(int) {
  const int savedErrno = errno;
  state.resized = 1;
  const char byte = 'w';
  [[maybe_unused]] const auto n = write(state.pipe[1], &byte, 1);
  errno = savedErrno;
}

void onSanitizerDeath() {
  giveBack();
}

}  // namespace

bool arm(const SavedModes* ttys, int count) {
  if (state.armed) return false;
  state.ttyCount = std::min(count, 2);
  std::copy(ttys, ttys + state.ttyCount, state.ttys);
  state.active = 0;
  state.resized = 0;
  state.resetLength = 0;
  if (pipe2(state.pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;

  struct sigaction fatal {};
  fatal.sa_handler = onFatalSignal;
  sigfillset(&fatal.sa_mask);
  fatal.sa_flags = SA_RESETHAND;
  for (int i = 0; i < signalCount; ++i) {
    sigaction(fatalSignals[i], &fatal, &state.previous[i]);
    // A signal the user's shell ignores (nohup) stays ignored.
    if (state.previous[i].sa_handler == SIG_IGN)
      sigaction(fatalSignals[i], &state.previous[i], nullptr);
  }

  struct sigaction winch {};
  winch.sa_handler = onResize;
  sigemptyset(&winch.sa_mask);
  winch.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &winch, &state.previousWinch);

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

int resizeFd() {
  return state.pipe[0];
}

bool takeResize() {
  if (!state.resized) return false;
  state.resized = 0;
  char buffer[64];
  while (read(state.pipe[0], buffer, sizeof buffer) > 0) {
  }
  return true;
}

void disarm() {
  if (!state.armed) return;
  state.active = 0;
  for (int i = 0; i < signalCount; ++i)
    sigaction(fatalSignals[i], &state.previous[i], nullptr);
  sigaction(SIGWINCH, &state.previousWinch, nullptr);
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
  close(state.pipe[0]);
  close(state.pipe[1]);
  state.pipe[0] = state.pipe[1] = -1;
  state.armed = false;
}

SignalBlock::SignalBlock() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : fatalSignals)
    sigaddset(&set, s);
  sigaddset(&set, SIGWINCH);
  sigprocmask(SIG_BLOCK, &set, &previous_);
}

SignalBlock::~SignalBlock() {
  sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace korvela::rescue

// The printer on POSIX: the job handed to CUPS lp on its standard input.
#include "platform/print_spooler.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp866.h"

extern char** environ;

namespace korvela {

namespace {

// What could not be set up to start lp: thrown by the steps below, the answer of spoolDocument.
struct StartRefused {
  SpoolOutcome outcome;
};

[[noreturn]] void refuseStart(int osError) {
  throw StartRefused{osError == ENOMEM ? SpoolOutcome::noMemory : SpoolOutcome::cannotStart};
}

// What lp is told: the job's title; a PRINTER of the user's is passed on, as lp itself looks only
// at LPDEST and would otherwise ignore a PRINTER named "lp". No file: lp reads its input.
std::vector<std::string> lpArguments(std::string_view title) {
  std::vector<std::string> args{"lp"};
  const char* printer = std::getenv("PRINTER");
  const char* lpdest = std::getenv("LPDEST");
  if (printer && *printer && !(lpdest && *lpdest)) args.insert(args.end(), {"-d", printer});
  args.insert(args.end(), {"-t", std::string(title)});
  return args;
}

// The pipe lp reads the job from; the writing end is never inherited, so lp sees the end of it.
class JobPipe {
 public:
  JobPipe() {
    if (::pipe2(ends_, O_CLOEXEC) != 0) refuseStart(errno);
  }
  ~JobPipe() {
    closeReading();
    closeWriting();
  }
  JobPipe(const JobPipe&) = delete;
  JobPipe& operator=(const JobPipe&) = delete;

  int reading() const { return ends_[0]; }
  int writing() const { return ends_[1]; }
  void closeReading() { closeEnd(0); }
  void closeWriting() { closeEnd(1); }

 private:
  void closeEnd(int i) {
    if (ends_[i] >= 0) ::close(ends_[i]);
    ends_[i] = -1;
  }
  int ends_[2] = {-1, -1};
};

// SIGPIPE held while the job is fed: an lp that leaves without reading it all must not end
// this program. One that was raised meanwhile is taken back.
class PipeSignalHeld {
 public:
  PipeSignalHeld() {
    sigemptyset(&pipeSignal_);
    sigaddset(&pipeSignal_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal_, &previous_);
  }
  ~PipeSignalHeld() {
    sigset_t pending;
    if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
      int taken;  // one: a signal of this kind is pending once however often it was raised
      sigwait(&pipeSignal_, &taken);
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  PipeSignalHeld(const PipeSignalHeld&) = delete;
  PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

 private:
  sigset_t pipeSignal_, previous_;
};

// Writes what the pipe takes now; true once there is nothing more to write (all of it written,
// or lp gone or refusing the rest).
bool feedSome(int fd, std::string_view& bytes) {
  while (!bytes.empty()) {
    const auto n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
    if (n <= 0) return true;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// lp, started in a process group of its own, is stopped with all it started unless it has ended
// by itself: when the wait is over, and when the wait is left by an exception (a window closed).
class SpoolerProcess {
 public:
  explicit SpoolerProcess(pid_t pid) : pid_(pid) {}
  ~SpoolerProcess() {
    if (pid_ > 0) stop();
  }
  SpoolerProcess(const SpoolerProcess&) = delete;
  SpoolerProcess& operator=(const SpoolerProcess&) = delete;

  // The exit status once lp has ended, nothing while it runs.
  std::optional<int> ended() {
    if (pid_ <= 0) return -1;
    int status;
    pid_t waited;
    while ((waited = ::waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (waited == 0) return std::nullopt;
    pid_ = -1;
    return waited < 0 ? -1 : status;
  }
  // Asked to end, then made to: a spooler that ignores SIGTERM gets SIGKILL a moment later.
  void stop() {
    ::kill(-pid_, SIGTERM);
    for (int i = 0; i < stopChecks; ++i) {
      if (ended()) break;
      pause();
    }
    if (pid_ > 0) {
      ::kill(-pid_, SIGKILL);
      while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
    pid_ = -1;
  }
  static void pause() {
    const timespec step{0, 10'000'000};  // 10 ms
    ::nanosleep(&step, nullptr);
  }

 private:
  static constexpr int stopChecks = 100;  // a second
  pid_t pid_;
};

// lp's input is the job; its output and errors go to the null device: the screen belongs to the
// program, and no descriptor of the terminal is left open in lp.
class SpawnSetup {
 public:
  SpawnSetup() {
    if (const int e = posix_spawn_file_actions_init(&actions_)) refuseStart(e);
    if (const int e = posix_spawnattr_init(&attributes_)) {
      posix_spawn_file_actions_destroy(&actions_);
      refuseStart(e);
    }
  }
  ~SpawnSetup() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // The error number of what could not be set up, 0 when all is.
  int configure(int input) {
    int e = posix_spawn_file_actions_adddup2(&actions_, input, 0);
    if (!e) e = posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0);
    if (!e) e = posix_spawn_file_actions_adddup2(&actions_, 1, 2);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34)
    if (!e) e = posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
#endif
    // lp starts with no signal blocked and SIGPIPE and SIGXFSZ at their defaults, whatever this
    // process has.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    if (!e) e = posix_spawnattr_setsigmask(&attributes_, &none);
    if (!e) e = posix_spawnattr_setsigdefault(&attributes_, &defaults);
    // A group of its own, so that stopping it stops what it started too.
    if (!e) e = posix_spawnattr_setpgroup(&attributes_, 0);
    if (!e)
      e = posix_spawnattr_setflags(
          &attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    return e;
  }
  const posix_spawn_file_actions_t* actions() const {
    return &actions_;
  }
  const posix_spawnattr_t* attributes() const {
    return &attributes_;
  }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

// Runs lp with the job on its input; true when it ran and ended with success within `wait`.
bool runToEnd(std::vector<std::string> args, std::string_view job, std::chrono::milliseconds wait,
              const std::function<void()>& whileWaiting) {
  std::vector<char*> argv;
  for (auto& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  JobPipe pipe;
  SpawnSetup setup;
  if (const int e = setup.configure(pipe.reading())) refuseStart(e);
  pid_t pid;
  // Found on PATH and executed directly: no shell ever sees the arguments.
  const int e =
      posix_spawnp(&pid, argv[0], setup.actions(), setup.attributes(), argv.data(), environ);
  // No spooler, one that is not executable or has a bad interpreter, a process table that is
  // full: each is a printer that took nothing, and the user's schedule is not lost over it.
  if (e == ENOMEM) refuseStart(e);
  if (e != 0) return false;
  SpoolerProcess lp(pid);
  pipe.closeReading();
  // Fed as lp reads, so that one which never reads still lets the wait end.
  ::fcntl(pipe.writing(), F_SETFL, ::fcntl(pipe.writing(), F_GETFL) | O_NONBLOCK);
  const PipeSignalHeld held;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (pipe.writing() >= 0 && feedSome(pipe.writing(), job)) pipe.closeWriting();
    if (const auto status = lp.ended()) return WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
    if (std::chrono::steady_clock::now() >= deadline) {
      lp.stop();
      return false;
    }
    if (whileWaiting) whileWaiting();
    SpoolerProcess::pause();
  }
}

}  // namespace

SpoolOutcome spoolDocument(std::string_view title, std::string_view document,
                           std::chrono::milliseconds wait,
                           const std::function<void()>& whileWaiting) {
  try {
    return runToEnd(lpArguments(title), cp866ToUtf8(document), wait, whileWaiting)
               ? SpoolOutcome::printed
               : SpoolOutcome::notTaken;
  } catch (const StartRefused& refused) {
    return refused.outcome;
  }
}

}  // namespace korvela

#include "console/print_spooler.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "console/cp866.h"
#include "console/failure.h"

extern char** environ;

namespace korvela {

namespace {

constexpr int cannotStart = error::argumentOutOfRange;

[[noreturn]] void raiseStartFailure(int osError, unsigned line = __builtin_LINE()) {
  raiseFailure(osError == ENOMEM ? error::outOfMemory : cannotStart, line);
}

bool writeWhole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;  // a write that takes nothing: the device is as good as full
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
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
    if (::pipe2(ends_, O_CLOEXEC) != 0) raiseStartFailure(errno);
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

// Writes the job into the pipe. An lp that leaves without reading it all must not end this
// program: SIGPIPE is held meanwhile, and one it raised is taken back.
void feed(int fd, std::string_view bytes) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  sigset_t pending;
  if (!writeWhole(fd, bytes) && errno == EPIPE && sigpending(&pending) == 0 &&
      sigismember(&pending, SIGPIPE) == 1) {
    int taken;  // one: a signal of this kind is pending once however often it was raised
    sigwait(&pipeSignal, &taken);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

// lp's input is the job; its output and errors go to the null device: the screen belongs to the
// program, and no descriptor of the terminal is left open in lp.
class SpawnSetup {
 public:
  SpawnSetup() {
    if (const int e = posix_spawn_file_actions_init(&actions_)) raiseStartFailure(e);
    if (const int e = posix_spawnattr_init(&attributes_)) {
      posix_spawn_file_actions_destroy(&actions_);
      raiseStartFailure(e);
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
    if (!e)
      e = posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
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

// Runs lp with the job on its input; true when it ran and ended with success.
bool runToEnd(std::vector<std::string> args, std::string_view job) {
  std::vector<char*> argv;
  for (auto& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  JobPipe pipe;
  SpawnSetup setup;
  if (const int e = setup.configure(pipe.reading())) raiseStartFailure(e);
  pid_t pid;
  // Found on PATH and executed directly: no shell ever sees the arguments.
  const int e =
      posix_spawnp(&pid, argv[0], setup.actions(), setup.attributes(), argv.data(), environ);
  // No spooler, one that is not executable or has a bad interpreter, a process table that is
  // full: each is a printer that took nothing, and the user's schedule is not lost over it.
  if (e == ENOMEM) raiseStartFailure(e);
  if (e != 0) return false;
  pipe.closeReading();
  feed(pipe.writing(), job);
  pipe.closeWriting();
  int status;
  pid_t waited;
  while ((waited = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  return waited == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool spoolDocument(std::string_view title, std::string_view document) {
  return runToEnd(lpArguments(title), cp866ToUtf8(document));
}

}  // namespace korvela

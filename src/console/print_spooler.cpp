#include "console/print_spooler.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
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

std::optional<std::string> readWhole(const std::string& name) {
  int fd;
  do {
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const auto n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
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

// The UTF-8 copy lp reads: private to this process, and gone once lp has returned.
class SpoolCopy {
 public:
  explicit SpoolCopy(std::string_view text) {
    const char* tmp = std::getenv("TMPDIR");
    // The current directory when the temporary folder will not take it.
    for (std::string folder : {std::string(tmp && *tmp ? tmp : "/tmp"), std::string(".")}) {
      // A path lp could mistake for an option never starts with '-'.
      if (folder.front() == '-') folder = "./" + folder;
      std::string path = folder + "/korvela-print-XXXXXX";
      const int fd = ::mkostemp(path.data(), O_CLOEXEC);
      if (fd < 0) {
        error_ = errno;
        continue;
      }
      const bool written = writeWhole(fd, text);
      error_ = written ? 0 : errno;
      if (::close(fd) != 0 && written && errno != EINTR) error_ = errno;
      if (error_ == 0) {
        path_ = path;
        return;
      }
      ::unlink(path.c_str());
    }
    raiseStartFailure(error_);
  }
  ~SpoolCopy() { ::unlink(path_.c_str()); }
  SpoolCopy(const SpoolCopy&) = delete;
  SpoolCopy& operator=(const SpoolCopy&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int error_ = 0;
};

// What lp is told: the job is named after the report; a PRINTER of the user's is passed on,
// as lp itself looks only at LPDEST and would otherwise ignore a PRINTER named "lp".
std::vector<std::string> lpArguments(const std::string& name, const std::string& copy) {
  std::vector<std::string> args{"lp"};
  const char* printer = std::getenv("PRINTER");
  const char* lpdest = std::getenv("LPDEST");
  if (printer && *printer && !(lpdest && *lpdest)) args.insert(args.end(), {"-d", printer});
  args.insert(args.end(), {"-t", name, copy});
  return args;
}

// lp's input, output and errors go to the null device: the screen belongs to the program, and
// no descriptor of the terminal is left open in lp.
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
  int configure() {
    int e = posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
    if (!e) e = posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0);
    if (!e) e = posix_spawn_file_actions_adddup2(&actions_, 1, 2);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34)
    if (!e) e = posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
#endif
    // lp starts with no signal blocked and SIGPIPE at its default, whatever this process has.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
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

void runToEnd(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  SpawnSetup setup;
  if (const int e = setup.configure()) raiseStartFailure(e);
  pid_t pid;
  // Found on PATH and executed directly: no shell ever sees the arguments.
  const int e =
      posix_spawnp(&pid, argv[0], setup.actions(), setup.attributes(), argv.data(), environ);
  // No spooler on this machine is a printer that takes nothing: whether the report was printed
  // is not examined, it stays on disk, and the user's schedule is not lost over it.
  if (e == ENOENT) return;
  if (e != 0) raiseStartFailure(e);
  int status;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

void spoolFile(const std::string& name) {
  const auto text = readWhole(name);
  if (!text) return;
  const SpoolCopy copy(cp866ToUtf8(*text));
  runToEnd(lpArguments(name, copy.path()));
}

}  // namespace korvela

// Starts a command in a pseudo-terminal of 80x25 and measures it from outside: time to the first
// complete screen, bytes of that screen, CPU time and wake-ups while it waits, peak memory.
//
//   pty_probe [--term T] [--settle-ms N] [--idle-keys BYTES] [--idle-s N] [--keys BYTES]
//             [--type BYTES] [--quit BYTES] -- command args...
//
// The first screen is complete when the output has been quiet for the settle time; its time is
// that of its last byte. --idle-keys are sent before the idle wait (to measure a screen that keeps
// moving, such as the blanker), a second after them the wait begins. After the idle wait, --keys
// are sent (to reach a place where text is typed) and their output let settle; then the bytes of
// --type (one character) are sent and what the command writes in answer is counted. Byte arguments
// take \e, \r and \xHH escapes. Prints one line of key=value pairs.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct ProcSample {
  long cpuTicks = 0;
  long switches = 0;
  long voluntary = 0;  // the process went to sleep and was woken; the rest are preemptions
};

ProcSample sample(pid_t pid) {
  ProcSample s;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // Fields after the command name in parentheses: utime is the 14th, stime the 15th.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::vector<std::string> f;
  for (std::string w; rest >> w;)
    f.push_back(w);
  if (f.size() > 12) s.cpuTicks = std::stol(f[11]) + std::stol(f[12]);
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  while (std::getline(status, line)) {
    const bool voluntary = line.rfind("voluntary_ctxt_switches:", 0) == 0;
    if (voluntary || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
      const long n = std::stol(line.substr(line.find(':') + 1));
      s.switches += n;
      if (voluntary) s.voluntary += n;
    }
  }
  return s;
}

// Reads what the child writes until `quiet` passes with nothing new or `limit` is reached.
std::size_t drain(int fd, std::chrono::milliseconds quiet, Clock::time_point limit,
                  Clock::time_point* lastByte) {
  std::size_t total = 0;
  char buf[65536];
  for (;;) {
    const auto now = Clock::now();
    if (now >= limit) break;
    const auto wait = std::min<long long>(
        quiet.count(), std::chrono::duration_cast<std::chrono::milliseconds>(limit - now).count());
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(wait)) <= 0) break;
    const auto n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    total += static_cast<std::size_t>(n);
    if (lastByte) *lastByte = Clock::now();
  }
  return total;
}

// The bytes of a key argument: \e, \r and \xHH stand for Esc, Enter and any byte.
std::string unescape(const std::string& text) {
  std::string bytes;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] != '\\' || k + 1 >= text.size()) {
      bytes += text[k];
      continue;
    }
    const char c = text[++k];
    if (c == 'x' && k + 2 < text.size()) {
      bytes += static_cast<char>(std::stoi(text.substr(k + 1, 2), nullptr, 16));
      k += 2;
    } else {
      bytes += c == 'e' ? '\x1b' : c == 'r' ? '\r' : c;
    }
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  std::string term = "xterm-256color";
  int settleMs = 300;
  int idleSeconds = 10;
  std::string quit = "\x1b";
  std::string leadKeys;
  std::string idleKeys;
  std::string typed;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (i + 1 >= argc) return 2;
    if (a == "--term")
      term = argv[++i];
    else if (a == "--settle-ms")
      settleMs = std::atoi(argv[++i]);
    else if (a == "--idle-s")
      idleSeconds = std::atoi(argv[++i]);
    else if (a == "--quit")
      quit = argv[++i];
    else if (a == "--idle-keys")
      idleKeys = argv[++i];
    else if (a == "--keys")
      leadKeys = argv[++i];
    else if (a == "--type")
      typed = argv[++i];
    else
      return 2;
  }
  if (i >= argc) {
    std::fprintf(stderr, "usage: pty_probe [options] -- command args...\n");
    return 2;
  }
  const std::string keys = unescape(quit);
  winsize ws{25, 80, 0, 0};
  int master = -1;
  const auto start = Clock::now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid < 0) return 1;
  if (pid == 0) {
    setenv("TERM", term.c_str(), 1);
    execvp(argv[i], argv + i);
    _exit(127);
  }
  auto lastByte = start;
  const std::size_t firstBytes = drain(master, std::chrono::milliseconds(settleMs),
                                       start + std::chrono::seconds(10), &lastByte);
  const double firstMs = std::chrono::duration<double, std::milli>(lastByte - start).count();

  if (!idleKeys.empty()) {
    const auto k = unescape(idleKeys);
    if (write(master, k.data(), k.size()) < 0) return 1;
    drain(master, std::chrono::seconds(2), Clock::now() + std::chrono::seconds(1), nullptr);
  }
  const auto before = sample(pid);
  const std::size_t idleBytes = drain(master, std::chrono::seconds(idleSeconds + 1),
                                      Clock::now() + std::chrono::seconds(idleSeconds), nullptr);
  const auto after = sample(pid);

  const auto settle = std::chrono::milliseconds(settleMs);
  long typedBytes = -1;
  double typedMs = -1;
  if (!leadKeys.empty()) {
    const auto k = unescape(leadKeys);
    if (write(master, k.data(), k.size()) < 0) return 1;
    drain(master, settle, Clock::now() + std::chrono::seconds(5), nullptr);
  }
  if (!typed.empty()) {
    const auto t = unescape(typed);
    const auto sent = Clock::now();
    auto last = sent;
    if (write(master, t.data(), t.size()) < 0) return 1;
    typedBytes = static_cast<long>(drain(master, settle, sent + std::chrono::seconds(5), &last));
    typedMs = std::chrono::duration<double, std::milli>(last - sent).count();
  }

  if (write(master, keys.data(), keys.size()) < 0) return 1;
  drain(master, std::chrono::milliseconds(500), Clock::now() + std::chrono::seconds(5), nullptr);
  int status = 0;
  rusage usage{};
  for (int tries = 0; tries < 50; ++tries) {
    if (wait4(pid, &status, WNOHANG, &usage) == pid) break;
    usleep(100000);
    if (tries == 30) kill(pid, SIGTERM);
  }
  const long tick = sysconf(_SC_CLK_TCK);
  std::printf(
      "first_screen_ms=%.2f first_screen_bytes=%zu idle_s=%d idle_cpu_ms=%.1f idle_wakeups=%ld "
      "idle_sleeps=%ld idle_bytes=%zu typed_char_bytes=%ld typed_char_ms=%.2f peak_rss_kb=%ld "
      "exit=%d\n",
      firstMs, firstBytes, idleSeconds,
      1000.0 * static_cast<double>(after.cpuTicks - before.cpuTicks) / static_cast<double>(tick),
      after.switches - before.switches, after.voluntary - before.voluntary, idleBytes, typedBytes,
      typedMs, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  close(master);
  return 0;
}

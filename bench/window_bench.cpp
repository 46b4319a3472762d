// The window backend in-process on a real display: the time from the start to the title screen
// shown, and what presenting one changed frame costs. The whole program runs on
// the window; its keys come from a script (the window's own keyboard is not used), each handed
// over at the program's next key wait.
//
// The road, as present_bench's: the title, a plan of 12 drips, then Left and Right alternately
// on the result screen (each moves one minute across boundary 1, so two drips change). Figures
// only: nothing here passes or fails.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/window/window_terminal.h"
#include "shell/program_run.h"

namespace {

using namespace korvela;
using Clock = std::chrono::steady_clock;

constexpr int cursorMoves = 301;  // of each of Left and Right

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double microseconds(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// The window with its keys from a script; times every present and every key's handling.
class ScriptedWindow final : public Terminal {
 public:
  explicit ScriptedWindow(Terminal& real) : real_(real) {}

  void present(const Frame& frame) override {
    const auto t = Clock::now();
    real_.present(frame);
    const auto done = Clock::now();
    if (!firstFrame) firstFrame = done;
    presentTime += done - t;
  }
  std::optional<TerminalKey> pollKey() override { return real_.pollKey(); }
  TerminalKey waitForKey() override {
    const auto t = Clock::now();
    if (keyTaken)
      handled.push_back({label, microseconds(t - *keyTaken), microseconds(presentTime)});
    if (keys.empty()) throw TerminalLost();
    const auto [key, name] = keys.front();
    keys.pop_front();
    label = name;
    presentTime = {};
    keyTaken = Clock::now();
    return key;
  }
  void idle(Nanoseconds d) override { real_.idle(d); }
  void sleepFor(Nanoseconds d) override { real_.sleepFor(d); }
  Nanoseconds now() override { return real_.now(); }
  void ringBell() override { real_.ringBell(); }
  void startTone(int frequency, Nanoseconds d) override { real_.startTone(frequency, d); }

  void type(const std::string& text, const char* name = "") {
    for (char c : text)
      keys.push_back({TerminalKey::character(static_cast<std::uint8_t>(c)), name});
  }

  struct Handled {
    std::string label;
    double keyToWait;  // µs from the key to the next key wait
    double present;    // µs of that in present
  };
  std::deque<std::pair<TerminalKey, std::string>> keys;
  std::vector<Handled> handled;
  std::optional<Clock::time_point> firstFrame;

 private:
  Terminal& real_;
  std::string label;
  std::optional<Clock::time_point> keyTaken;
  Clock::duration presentTime{};
};

}  // namespace

// window_bench [NS]: NS, the wall clock in nanoseconds (date +%s%N) just before the bench was
// started, gives the time from the start of the process as well.
int main(int argc, char** argv) {
  const auto start = Clock::now();
  const auto startWall = std::chrono::system_clock::now();
  std::unique_ptr<WindowTerminal> window;
  try {
    window = WindowTerminal::open();
  } catch (const BackendUnavailable& e) {
    std::fprintf(stderr, "window_bench: %s\n", e.what());
    return 2;
  }
  const auto opened = Clock::now();
  ScriptedWindow term(*window);
  term.type(" ");
  term.type("24\r12\r");
  for (int i = 0; i < 11; ++i)
    term.type("100\r");
  term.type("100\r", "result");
  for (int i = 0; i < cursorMoves; ++i) {
    term.keys.push_back({TerminalKey::extended(scan::left), "left"});
    term.keys.push_back({TerminalKey::extended(scan::right), "right"});
  }
  runProgram(term);
  window->giveBack();

  std::vector<double> left, right, leftPresent, rightPresent;
  double resultEntry = 0, resultPresent = 0;
  for (const auto& h : term.handled) {
    if (h.label == "left") left.push_back(h.keyToWait), leftPresent.push_back(h.present);
    if (h.label == "right") right.push_back(h.keyToWait), rightPresent.push_back(h.present);
    if (h.label == "result") resultEntry = h.keyToWait, resultPresent = h.present;
  }
  std::printf("| window | time (median) | of it in present |\n| --- | ---: | ---: |\n");
  std::printf("| window opened (SDL, display, window) | %.1f ms | |\n",
              std::chrono::duration<double, std::milli>(opened - start).count());
  if (term.firstFrame) {
    const auto fromMain = *term.firstFrame - start;
    std::printf("| main to the title screen shown | %.1f ms | |\n",
                std::chrono::duration<double, std::milli>(fromMain).count());
    if (argc == 2) {
      const auto launched = std::chrono::system_clock::time_point(
          std::chrono::duration_cast<std::chrono::system_clock::duration>(
              std::chrono::nanoseconds(std::atoll(argv[1]))));
      std::printf(
          "| process start to the title screen shown | %.1f ms | |\n",
          std::chrono::duration<double, std::milli>(startWall - launched + fromMain).count());
    }
  }
  std::printf(
      "| result screen of 12 drips, entry from the last volume question | %.0f µs | %.0f µs |\n",
      resultEntry, resultPresent);
  std::printf("| Left on the result screen, two drips change (%zu runs) | %.0f µs | %.0f µs |\n",
              left.size(), median(left), median(leftPresent));
  std::printf("| Right on the result screen, two drips change (%zu runs) | %.0f µs | %.0f µs |\n",
              right.size(), median(right), median(rightPresent));
  return 0;
}

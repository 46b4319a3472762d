// What the real terminal backend writes, in-process: the whole program runs on the ncurses
// backend over a pseudo-terminal of 80x25 (TERM=xterm-256color, C.UTF-8), its keys typed into
// the master side one at a time. Each time the program waits for a key, the bytes that reached
// the master since the previous key are counted, and the time since that key was typed is taken
// (decoding, the model, drawing into page 0 and presenting it on the terminal).
//
// The road: the title screen, a character typed and rubbed out at the hours question, a
// character typed and erased with Esc (its reaction time, the Esc wait included), a plan of
// 12 drips, then Left and Right alternately on the result screen (each moves one minute across
// boundary 1, so two drips change). A full repaint of the same result screen on a fresh terminal
// is given for comparison. Figures only: nothing here passes or fails.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/ncurses/ncurses_terminal.h"
#include "pty_fixture.h"
#include "shell/startup.h"

namespace {

using namespace korvela;
using Clock = std::chrono::steady_clock;

constexpr int typedCharacters = 51;
constexpr int escPresses = 21;
constexpr int cursorMoves = 301;  // of each of Left and Right

// The real terminal with a hook at every key wait, called before the wait begins.
class HookedTerminal final : public Terminal {
 public:
  HookedTerminal(Terminal& real, std::function<void()> beforeWait)
      : real_(real), beforeWait_(std::move(beforeWait)) {}

  void present(const Frame& frame) override {
    lastPage = frame.text;
    lastCursor = frame.cursor;
    real_.present(frame);
  }
  std::optional<TerminalKey> pollKey() override { return real_.pollKey(); }
  TerminalKey waitForKey() override {
    beforeWait_();
    return real_.waitForKey();
  }
  void idle(Nanoseconds d) override { real_.idle(d); }
  void sleepFor(Nanoseconds d) override { real_.sleepFor(d); }
  Nanoseconds now() override { return real_.now(); }
  Nanoseconds timeOfDay() override { return real_.timeOfDay(); }
  void ringBell() override { real_.ringBell(); }
  void startTone(int frequency, Nanoseconds d) override { real_.startTone(frequency, d); }

  ScreenPage lastPage{};
  CursorView lastCursor;

 private:
  Terminal& real_;
  std::function<void()> beforeWait_;
};

struct Step {
  std::string keys;
  std::string label;  // empty: not reported
};

struct Sample {
  std::size_t bytes;
  double microseconds;
};

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void report(const char* what, const std::vector<Sample>& samples) {
  std::vector<double> bytes, times;
  for (const auto& s : samples) {
    bytes.push_back(static_cast<double>(s.bytes));
    times.push_back(s.microseconds);
  }
  const auto [lo, hi] = std::minmax_element(times.begin(), times.end());
  std::printf("%-44s %8.0f bytes %9.1f us  (median of %zu; time %.1f..%.1f us)\n", what,
              median(bytes), median(times), samples.size(), lo == times.end() ? 0 : *lo,
              hi == times.end() ? 0 : *hi);
}

void reportBytes(const char* what, std::size_t bytes) {
  std::printf("%-44s %8zu bytes\n", what, bytes);
}

std::deque<Step> road() {
  std::deque<Step> steps;
  steps.push_back({" ", ""});  // the title's key
  for (int i = 0; i < typedCharacters; ++i) {
    steps.push_back({"2", "typed"});
    steps.push_back({"\x7f", ""});  // Backspace
  }
  // Esc erases the line: its time is the Esc wait (ESCDELAY or the default) and the redraw.
  for (int i = 0; i < escPresses; ++i) {
    steps.push_back({"2", ""});
    steps.push_back({"\x1b", "esc"});
  }
  const auto answer = [&](const std::string& text) {
    for (char c : text)
      steps.push_back({std::string(1, c), ""});
    steps.push_back({"\r", ""});
  };
  answer("24");
  answer("12");
  for (int i = 0; i < 12; ++i)
    answer("500");
  steps.back().label = "result";
  for (int i = 0; i < cursorMoves; ++i) {
    steps.push_back({"\x1b[D", "left"});
    steps.push_back({"\x1b[C", "right"});
  }
  return steps;
}

bool onResultScreen(const ScreenPage& page) {
  // Row 10 from column 5 reads "-я капельница:".
  const std::string_view expected = "-я капельница:"_cp;
  for (std::size_t i = 0; i < expected.size(); ++i)
    if (page[(9 * 80 + 4 + i) * 2] != static_cast<std::uint8_t>(expected[i])) return false;
  return true;
}

// Bytes and time of one present of `page` on a terminal that shows nothing yet.
Sample fullRepaint(const ScreenPage& page, CursorView cursor) {
  testing::Pty pty;
  auto term = NcursesTerminal::open(pty.slave(), pty.slave());
  pty.takeOutput();
  const auto start = Clock::now();
  term->present(Frame{page, cursor});
  const auto end = Clock::now();
  const auto bytes = pty.takeOutput().size();
  term->giveBack();
  return {bytes, std::chrono::duration<double, std::micro>(end - start).count()};
}

}  // namespace

int main() {
  setenv("TERM", "xterm-256color", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("ESCDELAY");  // the default Esc wait is the one measured

  std::size_t setUpBytes = 0, titleBytes = 0, againBytes = 0;
  std::map<std::string, std::vector<Sample>> samples;
  ScreenPage resultPage{};
  CursorView resultCursor;
  bool reachedResult = false;
  {
    testing::Pty pty;
    auto real = NcursesTerminal::open(pty.slave(), pty.slave());
    setUpBytes = pty.takeOutput().size();

    auto steps = road();
    bool first = true;
    std::string pending;  // label of the key last typed
    Clock::time_point typedAt;
    HookedTerminal* hooked = nullptr;
    HookedTerminal term(*real, [&] {
      const auto waitAt = Clock::now();
      const auto output = pty.takeOutput();
      if (first) {
        first = false;
        titleBytes = output.size();
        presentScreen();
        againBytes = pty.takeOutput().size();
      } else if (!pending.empty()) {
        samples[pending].push_back(
            {output.size(), std::chrono::duration<double, std::micro>(waitAt - typedAt).count()});
        if (pending == "result") {
          resultPage = hooked->lastPage;
          resultCursor = hooked->lastCursor;
          reachedResult = onResultScreen(resultPage);
          if (!reachedResult) throw TerminalLost();
        }
      }
      if (steps.empty()) throw TerminalLost();  // the road is done: the program ends here
      const auto step = steps.front();
      steps.pop_front();
      pending = step.label;
      typedAt = Clock::now();
      pty.type(step.keys);
    });
    hooked = &term;

    resetConsole();
    attachTerminal(term);
    try {
      startUp();
    } catch (const TerminalLost&) {
    } catch (const ProgramEnd&) {
    }
    real->giveBack();
    detachTerminal();
  }
  if (!reachedResult) {
    std::fprintf(stderr, "present_bench: the program did not reach the result screen\n");
    return 1;
  }

  std::vector<Sample> repaints;
  for (int i = 0; i < 21; ++i)
    repaints.push_back(fullRepaint(resultPage, resultCursor));

  std::printf(
      "present_bench: the ncurses backend on a pseudo-terminal, 80x25, TERM=xterm-256color\n");
  reportBytes("terminal taken on (before the first frame)", setUpBytes);
  reportBytes("title screen, first present", titleBytes);
  reportBytes("the same page presented again", againBytes);
  report("one character typed at the hours question", samples["typed"]);
  report("Esc at the hours question (the line erased)", samples["esc"]);
  report("result screen of 12 drips, entry", samples["result"]);
  report("result screen, full repaint on a fresh term", repaints);
  report("result screen, Left (two drips change)", samples["left"]);
  report("result screen, Right (two drips change)", samples["right"]);
  return 0;
}

// The terminal of the tests: a script of keys in, every frame, bell and tone recorded, and a
// virtual clock so that pauses cost no real time.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/calendar_date.h"
#include "platform/terminal.h"

namespace korvela {

// The program waited for a key after the script was used up: the scripted run is over.
// Not a std::exception, so the error trap lets it through.
struct ScriptExhausted {};

class ScriptedTerminal : public Terminal {
 public:
  struct Tone {
    int frequency;
    Nanoseconds start;
    Nanoseconds duration;
  };
  struct Shown {
    ScreenPage text;
    CursorView cursor;
    bool graphics = false;  // the graphics surface was shown instead of the text
  };

  // A key, available `after` the previous key was taken (or after the start).
  ScriptedTerminal& press(TerminalKey key, Nanoseconds after = Nanoseconds{0});
  // Each byte of a CP866 text as a character key.
  ScriptedTerminal& type(std::string_view text);
  ScriptedTerminal& extended(std::uint8_t scanCode) {
    return press(TerminalKey::extended(scanCode));
  }
  ScriptedTerminal& character(char c) {
    return press(TerminalKey::character(static_cast<std::uint8_t>(c)));
  }
  // A step that makes the read throw `exception`, as a failing device would.
  template <typename Exception>
  ScriptedTerminal& failWith(Exception exception) {
    script_.push_back({TerminalKey{}, Nanoseconds{0}, [exception] { throw exception; }});
    return *this;
  }
  // How long pauses may run on after the script is used up before the run is ended.
  void setIdleLimit(Nanoseconds limit) { idleLimit_ = limit; }
  void recordEveryFrame(bool on) { recordAll_ = on; }
  // Long runs keep only the count of keys taken, not the screen at each of them.
  void keepScreensAtKeys(bool on) { keepAtKeys_ = on; }
  // Called whenever the program reads a key and the script is used up: a long run presses its
  // keys one at a time, each chosen from the screen the previous one left.
  void setRefill(std::function<void()> refill) { refill_ = std::move(refill); }

  std::size_t keysLeft() const { return script_.size(); }
  std::size_t keysTaken() const { return keysTaken_; }
  // Keys dropped unread (typed while the program took none).
  std::size_t keysDiscarded() const { return keysDiscarded_; }
  // What was on the screen when key i (from 0) was taken.
  const Shown& shownAtKey(std::size_t i) const { return shownAtKey_.at(i); }
  const std::optional<Shown>& lastShown() const { return last_; }
  const std::vector<Shown>& everyFrame() const { return frames_; }
  // The graphics surface last shown, and how many changed graphics frames were shown.
  const std::optional<GraphicsPixels>& lastGraphics() const { return lastGraphics_; }
  std::size_t graphicsFrames() const { return graphicsFrames_; }
  void setTimeOfDay(Nanoseconds t) { timeOfDay_ = t; }
  void setToday(CalendarDate date) { today_ = date; }
  int bells() const { return bells_; }
  const std::vector<Tone>& tones() const { return tones_; }

  void present(const Frame& frame) override;
  std::optional<TerminalKey> pollKey() override;
  // The keys due by now, without asking for more (a long run's keys come one at a time, each
  // when the program reads).
  void discardTypedKeys() override;
  TerminalKey waitForKey() override;
  void idle(Nanoseconds duration) override;
  void sleepFor(Nanoseconds duration) override;
  Nanoseconds now() override { return now_; }
  Nanoseconds timeOfDay() override { return timeOfDay_ + now_; }
  // The moment the scripted date and time of day show in the local zone (the earlier of two).
  Nanoseconds wallClock() override;
  bool showsColours() const override { return colours_; }
  void setShowsColours(bool on) { colours_ = on; }
  void ringBell() override { ++bells_; }
  void startTone(int frequency, Nanoseconds duration) override;

 private:
  struct Step {
    TerminalKey key;
    Nanoseconds after;
    std::function<void()> fail;  // throws, when the step is a failure
  };
  Nanoseconds headAvailableAt() const { return headBase_ + script_.front().after; }
  TerminalKey take();
  void refillWhenEmpty() {
    if (script_.empty() && refill_) refill_();
  }

  std::deque<Step> script_;
  Nanoseconds now_{0};
  Nanoseconds headBase_{0};  // when the previous key was taken
  Nanoseconds idleAfterEnd_{0};
  Nanoseconds idleLimit_{std::chrono::minutes(10)};
  bool recordAll_ = false;
  bool keepAtKeys_ = true;
  std::function<void()> refill_;
  std::size_t keysTaken_ = 0;
  std::size_t keysDiscarded_ = 0;
  std::optional<Shown> last_;
  std::optional<GraphicsPixels> lastGraphics_;
  std::size_t graphicsFrames_ = 0;
  Nanoseconds timeOfDay_{std::chrono::hours(12)};
  CalendarDate today_{2026, 12, 23};
  std::vector<Shown> shownAtKey_;
  std::vector<Shown> frames_;
  int bells_ = 0;
  bool colours_ = true;
  std::vector<Tone> tones_;
};

}  // namespace korvela

/*
 * Plays a queue of scripted keys against a simulated clock, now_, and records frames, keys and
 * tones. Polling leaves the clock alone; waitForKey, idle and sleepFor move it on, so no real time
 * is spent waiting. Both pollKey and waitForKey hand keys out through take, and headBase_ is set
 * to now_ whenever a key leaves the queue.
 */
#include "platform/scripted_terminal.h"

#include <algorithm>

#include "platform/local_time.h"

namespace korvela {

ScriptedTerminal& ScriptedTerminal::press(TerminalKey key, Nanoseconds after) {
  script_.push_back({key, after, {}});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::type(std::string_view text) {
  for (char c : text)
    character(c);
  return *this;
}

void ScriptedTerminal::present(const Frame& frame) {
  if (frame.graphics) {
    if (!lastGraphics_ || *lastGraphics_ != *frame.graphics) {
      lastGraphics_ = *frame.graphics;
      ++graphicsFrames_;
    }
    if (last_) last_->graphics = true;
    return;
  }
  if (last_ && last_->text == frame.text && last_->cursor == frame.cursor) return;
  last_ = Shown{frame.text, frame.cursor};
  if (recordAll_) frames_.push_back(*last_);
}

TerminalKey ScriptedTerminal::take() {
  const auto step = script_.front();
  const auto key = step.key;
  script_.pop_front();
  headBase_ = now_;
  ++keysTaken_;
  if (keepAtKeys_) shownAtKey_.push_back(last_.value_or(Shown{}));
  // Runs last: if it throws, the step is already off the queue and counted.
  if (step.fail) step.fail();
  return key;
}

std::optional<TerminalKey> ScriptedTerminal::pollKey() {
  refillWhenEmpty();
  if (script_.empty() || headAvailableAt() > now_) return std::nullopt;
  return take();
}

void ScriptedTerminal::discardTypedKeys() {
  // A step with a fail action stops the discarding, so that action is not lost unrun.
  while (!script_.empty() && !script_.front().fail && headAvailableAt() <= now_) {
    script_.pop_front();
    headBase_ = now_;
    ++keysDiscarded_;
  }
}

TerminalKey ScriptedTerminal::waitForKey() {
  refillWhenEmpty();
  if (script_.empty()) throw ScriptExhausted();
  if (headAvailableAt() > now_) now_ = headAvailableAt();
  return take();
}

void ScriptedTerminal::idle(Nanoseconds duration) {
  if (!script_.empty()) {
    const auto at = headAvailableAt();
    // Stops early when a key falls due: at 20 ms, with a key due at 30, idling for 50 ends at 30.
    if (at > now_) now_ = std::min(at, now_ + duration);
    return;
  }
  now_ += duration;
  idleAfterEnd_ += duration;
  // Idle time adds up over calls once the script is empty, so a loop that only idles still ends.
  if (idleAfterEnd_ > idleLimit_) throw ScriptExhausted();
}

Nanoseconds ScriptedTerminal::wallClock() {
  const auto time = timeOfDay();
  const auto whole = std::chrono::duration_cast<std::chrono::seconds>(time);
  // Times past midnight move to a later day: 90000 s is day 1, second 3600.
  const auto days = static_cast<int>(whole.count() / 86400);
  const auto second = static_cast<int>(whole.count() % 86400);
  auto moments = momentsShowing(dayPlus(today_, days), second);
  // A time the clock skips (02:30 when it goes from 02:00 to 03:00) is the moment it shows 03:30,
  // as read in standard time.
  if (moments.empty()) moments = momentsShowing(dayPlus(today_, days), second + 3600);
  const std::int64_t moment = moments.empty() ? 0 : moments.front();
  return std::chrono::seconds(moment) + (time - whole);
}

void ScriptedTerminal::sleepFor(Nanoseconds duration) {
  now_ += duration;
}

void ScriptedTerminal::startTone(int frequency, Nanoseconds duration) {
  tones_.push_back({frequency, now_, duration});
}

}  // namespace korvela

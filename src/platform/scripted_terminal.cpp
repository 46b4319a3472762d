#include "platform/scripted_terminal.h"

#include <algorithm>

#include "console/failure.h"

namespace korvela {

ScriptedTerminal& ScriptedTerminal::press(TerminalKey key, Nanoseconds after) {
  script_.push_back({key, after});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::type(std::string_view text) {
  for (char c : text)
    character(c);
  return *this;
}

ScriptedTerminal& ScriptedTerminal::failWith(int errorNumber) {
  script_.push_back({TerminalKey{}, Nanoseconds{0}, errorNumber});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::loseTerminal() {
  loseAtEnd_ = true;
  return *this;
}

void ScriptedTerminal::present(const Frame& frame) {
  ++presents_;
  if (frame.graphics) {
    if (!lastGraphics_ || *lastGraphics_ != *frame.graphics) {
      lastGraphics_ = *frame.graphics;
      ++graphicsFrames_;
    }
    if (last_) last_->graphics = true;
    return;
  }
  if (last_ && last_->text == frame.text && last_->cursor == frame.cursor) return;
  ++changedPresents_;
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
  if (step.failure != 0) throw Failure(step.failure, 0);
  return key;
}

std::optional<TerminalKey> ScriptedTerminal::pollKey() {
  refillWhenEmpty();
  if (script_.empty() || headAvailableAt() > now_) return std::nullopt;
  return take();
}

TerminalKey ScriptedTerminal::waitForKey() {
  refillWhenEmpty();
  if (script_.empty()) {
    if (loseAtEnd_) throw TerminalLost();
    throw ScriptExhausted();
  }
  if (headAvailableAt() > now_) now_ = headAvailableAt();
  return take();
}

void ScriptedTerminal::idle(Nanoseconds duration) {
  if (!script_.empty()) {
    const auto at = headAvailableAt();
    if (at > now_) now_ = std::min(at, now_ + duration);
    return;
  }
  now_ += duration;
  idleAfterEnd_ += duration;
  if (idleAfterEnd_ > idleLimit_) {
    if (loseAtEnd_) throw TerminalLost();
    throw ScriptExhausted();
  }
}

void ScriptedTerminal::sleepFor(Nanoseconds duration) {
  now_ += duration;
}

void ScriptedTerminal::startTone(int frequency, Nanoseconds duration) {
  tones_.push_back({frequency, now_, duration});
}

}  // namespace korvela

// Tones as they reach the audio device: SDL's disk driver writes every sample to a file, which is
// read back here. The console layer's playTone drives them, on the real clock, so its rule that a
// tone waits for the one before it is part of what is heard.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "console/console.h"
#include "platform/window/tone_output.h"
#include "platform/tone_timeline.h"
#include "support/temp_dir.h"

namespace korvela {
namespace {

using namespace std::chrono_literals;

// The clock and the tones of the window, nothing else.
class ToneTerminal final : public Terminal {
 public:
  explicit ToneTerminal(ToneOutput& out) : out_(out) {}
  void present(const Frame&) override {}
  std::optional<TerminalKey> pollKey() override { return std::nullopt; }
  TerminalKey waitForKey() override { throw TerminalLost(); }
  void idle(Nanoseconds d) override { std::this_thread::sleep_for(d); }
  void sleepFor(Nanoseconds d) override { std::this_thread::sleep_for(d); }
  Nanoseconds now() override {
    return std::chrono::duration_cast<Nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
  }
  void ringBell() override {}
  void startTone(int frequency, Nanoseconds duration) override {
    out_.start(frequency, duration, now());
  }

 private:
  ToneOutput& out_;
};

// A stretch of sound between silences.
struct Run {
  std::size_t start;
  std::size_t length;
};

std::vector<Run> runsOfSound(const std::vector<std::int16_t>& s) {
  std::vector<Run> runs;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == 0) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < s.size() && s[j] != 0)
      ++j;
    runs.push_back({i, j - i});
    i = j;
  }
  return runs;
}

// The frequency of a square wave from its rising edges: whole cycles over the samples they span.
double frequencyOf(const std::vector<std::int16_t>& s, std::size_t from, std::size_t length) {
  std::vector<std::size_t> rises;
  for (std::size_t i = from + 1; i < from + length; ++i) {
    if (s[i - 1] < 0 && s[i] > 0) rises.push_back(i);
  }
  if (rises.size() < 2) return 0;
  return toneSampleRate * static_cast<double>(rises.size() - 1) /
         static_cast<double>(rises.back() - rises.front());
}

// Samples of a number of timer ticks of 1/18.2 s: 2423 1/13 a tick, to the nearest.
std::size_t ticks(int n) {
  return static_cast<std::size_t>((n * 220500 + 45) / 91);
}

TEST(WindowTones, EachToneAtItsPitchForItsTicksAndTheMessageBoxOnesJoined) {
  testing::TempDir dir;
  const auto file = dir.path() / "tones.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    ToneOutput out;
    ToneTerminal term(out);
    resetConsole();
    attachTerminal(term);
    // The message box's four tones, then two on their own with silence between.
    playTone(400, 2);
    playTone(100, 2);
    playTone(200, 2);
    playTone(400, 2);
    std::this_thread::sleep_for(2 * 110ms + 200ms);
    playTone(1000, 3);
    std::this_thread::sleep_for(3 * 55ms + 200ms);
    playTone(3000, 1);
    detachTerminal();
    out.finish();
  }
  SDL_Quit();
  const auto bytes = testing::fileBytes(file);
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);

  const auto runs = runsOfSound(samples);
  ASSERT_EQ(runs.size(), 3u) << "the message box's tones must make one run, the others one each";
  EXPECT_EQ(runs[0].length, 4 * ticks(2));
  EXPECT_EQ(runs[1].length, ticks(3));
  EXPECT_EQ(runs[2].length, ticks(1));
  const int joined[] = {400, 100, 200, 400};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(frequencyOf(samples, runs[0].start + i * ticks(2), ticks(2)), joined[i],
                joined[i] * 0.01)
        << "tone " << i << " of the message box";
  }
  EXPECT_NEAR(frequencyOf(samples, runs[1].start, runs[1].length), 1000, 10);
  EXPECT_NEAR(frequencyOf(samples, runs[2].start, runs[2].length), 3000, 30);
  for (const auto& r : runs) {
    for (std::size_t i = r.start; i < r.start + r.length; ++i)
      ASSERT_EQ(std::abs(samples[i]), toneAmplitude) << "a square wave has two levels";
  }
}

TEST(WindowTones, AToneJoinsTheOneBeforeOnlyWhileThatOneSounds) {
  ToneTimeline t;
  EXPECT_EQ(t.add(400, 100, 0), ToneTimeline::lead);
  // Started while the first still has samples to come: right at its end.
  EXPECT_EQ(t.add(100, 50, ToneTimeline::lead + 99), ToneTimeline::lead + 100);
  // Started once everything was played: a lead ahead of what the device has taken.
  EXPECT_EQ(t.add(200, 10, 5000), 5000 + ToneTimeline::lead);
  // The join carries the wave on: 400 Hz for 100 samples leaves it mid-cycle, and the next tone
  // does not start a new cycle there.
  ToneTimeline w;
  w.add(441, 60, 0);  // 100 samples a cycle: high for 50, then low
  w.add(441, 60, 0);
  std::vector<std::int16_t> out(120);
  w.render(out, ToneTimeline::lead);
  for (std::size_t i = 0; i < out.size(); ++i)
    ASSERT_EQ(out[i], (i % 100) < 50 ? toneAmplitude : -toneAmplitude) << "sample " << i;
  // A frequency the rate cannot carry keeps its time in silence.
  ToneTimeline s;
  s.add(30000, 10, 0);
  std::vector<std::int16_t> silent(10, 1);
  s.render(silent, ToneTimeline::lead);
  EXPECT_EQ(silent, std::vector<std::int16_t>(10, 0));
  EXPECT_EQ(s.end(), ToneTimeline::lead + 10);
}

}  // namespace
}  // namespace korvela

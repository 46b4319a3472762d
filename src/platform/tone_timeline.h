// Tones as square waves on a timeline of samples. Tones started one after another by the
// program each sound on their own, so each is placed on the timeline: right at the end of the
// one before while that is still sounding (no gap between them), else a little ahead of what
// has been played. Pure: the audio device's callback renders from it under the device's lock.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <span>

#include "platform/terminal.h"

namespace korvela {

inline constexpr int toneSampleRate = 44100;
inline constexpr std::int16_t toneAmplitude = 6000;
// What the bell sounds as where it is a tone of the program's own: a short one.
inline constexpr int bellToneFrequency = 800;
inline constexpr Nanoseconds bellToneLength = std::chrono::milliseconds(110);

// The samples of a duration at the tone rate, to the nearest.
std::int64_t toneSamples(Nanoseconds duration);

class ToneTimeline {
 public:
  // How far ahead of what was played a tone that follows none starts: room for the device's
  // buffers and the program's own timing, so that the tone after it still finds it sounding.
  static constexpr std::int64_t lead = 2048;

  // Places a tone of `samples` at `frequency` Hz, `played` being the first sample not yet
  // handed to the device. A frequency the rate cannot carry (none, or above half the rate)
  // keeps its time silent. Returns the tone's first sample.
  std::int64_t add(int frequency, std::int64_t samples, std::int64_t played);
  // Writes the samples from `from` on; silence where no tone is. Forgets the tones before.
  void render(std::span<std::int16_t> out, std::int64_t from);
  // The sample after the last tone's last one.
  std::int64_t end() const { return end_; }

 private:
  struct Tone {
    std::int64_t start;
    std::int64_t length;
    int frequency;  // 0: silent
    // Where in its cycle the tone starts, in 1/toneSampleRate of a cycle: a joined tone goes
    // on from where the one before stopped, so the wave has no seam either.
    std::int64_t phase;
  };
  std::deque<Tone> tones_;
  std::int64_t end_ = 0;
  std::int64_t endPhase_ = 0;  // where in its cycle the last tone stopped
  bool placed_ = false;
};

}  // namespace korvela

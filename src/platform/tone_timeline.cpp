/*
 * Queues tones by sample position and renders any stretch of them as a square wave. Each add
 * appends at or after the last end, so the queue stays in time order without overlaps, which
 * render relies on. Rendering drops finished tones, so `from` must not go back between calls.
 */
#include "platform/tone_timeline.h"

#include <algorithm>

namespace korvela {

std::int64_t toneSamples(Nanoseconds duration) {
  if (duration <= Nanoseconds{0}) return 0;
  // In integers: a tick of 1/18.2 s is 2423 1/13 samples, which never rounds on a half.
  return (duration.count() * toneSampleRate + 500'000'000) / 1'000'000'000;
}

std::int64_t ToneTimeline::add(int frequency, std::int64_t samples, std::int64_t played) {
  if (frequency <= 0 || frequency >= toneSampleRate / 2) frequency = 0;
  if (samples <= 0) return end_;
  // Without placed_, the first tone at played 0 would count as joined to end_ 0 and lose its lead.
  const bool joined = placed_ && end_ >= played;
  const std::int64_t start = joined ? end_ : played + lead;
  const std::int64_t phase = joined ? endPhase_ : 0;
  tones_.push_back({start, samples, frequency, phase});
  end_ = start + samples;
  // Only the remainder of a cycle carries over: 800 Hz for 100 samples leaves 80000 % 44100 =
  // 35900, in the low half.
  endPhase_ = (phase + static_cast<std::int64_t>(frequency) * samples) % toneSampleRate;
  placed_ = true;
  return start;
}

void ToneTimeline::render(std::span<std::int16_t> out, std::int64_t from) {
  while (!tones_.empty() && tones_.front().start + tones_.front().length <= from)
    tones_.pop_front();
  std::fill(out.begin(), out.end(), std::int16_t{0});
  const std::int64_t to = from + static_cast<std::int64_t>(out.size());
  for (const auto& tone : tones_) {
    if (tone.start >= to) break;
    const std::int64_t first = std::max(tone.start, from);
    const std::int64_t last = std::min(tone.start + tone.length, to);
    if (tone.frequency == 0) continue;
    for (std::int64_t t = first; t < last; ++t) {
      const std::int64_t phase =
          (tone.phase + static_cast<std::int64_t>(tone.frequency) * (t - tone.start)) %
          toneSampleRate;
      out[static_cast<std::size_t>(t - from)] =
          phase < toneSampleRate / 2 ? toneAmplitude : static_cast<std::int16_t>(-toneAmplitude);
    }
  }
}

}  // namespace korvela

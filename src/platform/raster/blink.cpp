#include "platform/raster/blink.h"

#include <cstdint>

namespace korvela {

namespace {

constexpr std::int64_t framesPerSecond = 70;
constexpr std::int64_t cursorHalfPeriod = 8;  // frames
constexpr std::int64_t textHalfPeriod = 16;
constexpr std::int64_t nanosPerSecond = 1'000'000'000;

// The vertical frames completed by `elapsed`, in parts so that no product overflows.
std::int64_t framesAt(Nanoseconds elapsed) {
  const std::int64_t ns = elapsed.count() < 0 ? 0 : elapsed.count();
  return ns / nanosPerSecond * framesPerSecond +
         ns % nanosPerSecond * framesPerSecond / nanosPerSecond;
}

}  // namespace

BlinkPhase blinkPhaseAt(Nanoseconds elapsed) {
  const std::int64_t frames = framesAt(elapsed);
  return {frames / cursorHalfPeriod % 2 == 0, frames / textHalfPeriod % 2 == 0};
}

Nanoseconds nextBlinkChange(Nanoseconds elapsed) {
  // The text's half period is a multiple of the cursor's: every change falls on a cursor change.
  const std::int64_t frame = (framesAt(elapsed) / cursorHalfPeriod + 1) * cursorHalfPeriod;
  // The first nanosecond at which that frame has begun.
  const std::int64_t seconds = frame / framesPerSecond;
  const std::int64_t rest = frame % framesPerSecond;
  return Nanoseconds{seconds * nanosPerSecond +
                     (rest * nanosPerSecond + framesPerSecond - 1) / framesPerSecond};
}

}  // namespace korvela

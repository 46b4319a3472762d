// The tones through SDL's audio device: a square wave rendered by the device's callback from the
// tone timeline. SDL's audio (its device and the driver's threads, such as ALSA's hot-plug watch
// that wakes ten times a second) is up only while tones sound and a little after, so that a
// program waiting for a key has nothing waking it. Without a device the tones are silent, said
// once on standard error.
#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <optional>

#include "platform/terminal.h"
#include "platform/tone_timeline.h"

namespace korvela {

class ToneOutput {
 public:
  ToneOutput() = default;
  ~ToneOutput() { finish(); }
  ToneOutput(const ToneOutput&) = delete;
  ToneOutput& operator=(const ToneOutput&) = delete;

  // Starts a tone and returns while it sounds; `now` is the caller's clock.
  void start(int frequency, Nanoseconds duration, Nanoseconds now);
  // When the device is to be closed, while it is open.
  std::optional<Nanoseconds> closeDue() const;
  // Closes the device once its tones are over and `now` is past closeDue.
  void closeWhenDue(Nanoseconds now);
  // Lets what was started play out, within a limit, and closes the device.
  void finish();

 private:
  static void render(void* self, Uint8* stream, int length);
  bool open();

  void close();

  bool usable_ = true;  // false once the audio could not start: every tone is silent
  SDL_AudioDeviceID device_ = 0;
  ToneTimeline timeline_;  // both under the device's lock while it is open
  std::int64_t played_ = 0;
  Nanoseconds closeAt_{0};
};

// One line on standard error saying the tones are silent, only the first time it is called.
void reportNoSound(const char* why);

}  // namespace korvela

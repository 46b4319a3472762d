// Tones through waveOut: square waves from the tone timeline, each tone's samples handed to the
// device as a buffer of its own right behind the one before, so that tones that follow each
// other play without a gap. With no sound device every tone is silent and the program goes on.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include <list>
#include <vector>

#include "platform/terminal.h"
#include "platform/tone_timeline.h"

namespace korvela {

class WaveTones {
 public:
  WaveTones() = default;
  ~WaveTones() { finish(); }
  WaveTones(const WaveTones&) = delete;
  WaveTones& operator=(const WaveTones&) = delete;

  void start(int frequency, Nanoseconds duration);
  // Lets what was started play out, within a limit, and closes the device.
  void finish();

 private:
  struct Block {
    WAVEHDR header{};
    std::vector<std::int16_t> samples;
  };
  bool open();
  void releaseDone();

  bool usable_ = true;
  HWAVEOUT device_ = nullptr;
  ToneTimeline timeline_;
  std::int64_t written_ = 0;  // the samples handed to the device so far
  std::list<Block> blocks_;   // a list: a header must not move while the device holds it
};

}  // namespace korvela

#include "platform/win32/wave_tones.h"

namespace korvela {

bool WaveTones::open() {
  if (device_) return true;
  if (!usable_) return false;
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = toneSampleRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = toneSampleRate * 2;
  if (waveOutOpen(&device_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
    device_ = nullptr;
    usable_ = false;  // no sound device: silence from now on
    return false;
  }
  timeline_ = ToneTimeline();
  written_ = 0;
  return true;
}

void WaveTones::releaseDone() {
  for (auto i = blocks_.begin(); i != blocks_.end();) {
    if (i->header.dwFlags & WHDR_DONE) {
      waveOutUnprepareHeader(device_, &i->header, sizeof i->header);
      i = blocks_.erase(i);
    } else {
      ++i;
    }
  }
}

void WaveTones::start(int frequency, Nanoseconds duration) {
  if (duration <= Nanoseconds{0} || !open()) return;
  releaseDone();
  // The device holds no sample past what was written: a device that has played all it had
  // starts the next tone from where it stands.
  timeline_.add(frequency, toneSamples(duration), written_);
  const std::int64_t from = written_;
  const std::int64_t to = timeline_.end();
  if (to <= from) return;
  auto& block = blocks_.emplace_back();
  block.samples.resize(static_cast<std::size_t>(to - from));
  timeline_.render(block.samples, from);
  block.header.lpData = reinterpret_cast<LPSTR>(block.samples.data());
  block.header.dwBufferLength = static_cast<DWORD>(block.samples.size() * sizeof(std::int16_t));
  if (waveOutPrepareHeader(device_, &block.header, sizeof block.header) != MMSYSERR_NOERROR) {
    blocks_.pop_back();
    return;
  }
  if (waveOutWrite(device_, &block.header, sizeof block.header) != MMSYSERR_NOERROR) {
    waveOutUnprepareHeader(device_, &block.header, sizeof block.header);
    blocks_.pop_back();
    return;
  }
  written_ = to;
}

void WaveTones::finish() {
  if (!device_) return;
  // At most two seconds for what is still sounding; the rest is cut off.
  for (int i = 0; i < 200 && !blocks_.empty(); ++i) {
    releaseDone();
    if (!blocks_.empty()) Sleep(10);
  }
  waveOutReset(device_);
  releaseDone();
  waveOutClose(device_);
  device_ = nullptr;
  blocks_.clear();
}

}  // namespace korvela

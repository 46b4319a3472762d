#include "platform/window/tone_output.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <tuple>
#include <type_traits>

namespace korvela {

namespace {

// How long the device stays open after the last tone: the next tone of a run needs no reopening.
constexpr Nanoseconds keptOpen = std::chrono::seconds(2);
// Samples a callback fills: about 12 ms, short enough for a prompt start.
constexpr Uint16 bufferSamples = 512;

// The audio format the device is asked for, by the type SDL's open call takes.
template <typename Result, typename... Parameters>
std::tuple<Parameters...> parametersOf(Result (*)(Parameters...));
using AudioFormat = std::remove_cvref_t<
    std::remove_pointer_t<std::tuple_element_t<2, decltype(parametersOf(&SDL_OpenAudioDevice))>>>;

}  // namespace

void reportNoSound(const char* why) {
  static bool said = false;
  if (said) return;
  said = true;
  std::string text = why ? why : "";
  for (auto& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::fprintf(stderr, "korvela-window: звука нет, сигналы не слышны (%s)\n", text.c_str());
}

void ToneOutput::render(void* self, Uint8* stream, int length) {
  auto& out = *static_cast<ToneOutput*>(self);
  const std::span samples(reinterpret_cast<std::int16_t*>(stream),
                          static_cast<std::size_t>(length) / sizeof(std::int16_t));
  out.timeline_.render(samples, out.played_);
  out.played_ += static_cast<std::int64_t>(samples.size());
}

bool ToneOutput::open() {
  AudioFormat want{};
  want.freq = toneSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = bufferSamples;
  want.callback = &ToneOutput::render;
  want.userdata = this;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    usable_ = false;
    reportNoSound(SDL_GetError());
    return false;
  }
  // No changes allowed: SDL converts to whatever the device takes, so what it got is not asked.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    usable_ = false;
    reportNoSound(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  timeline_ = ToneTimeline{};
  played_ = 0;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void ToneOutput::start(int frequency, Nanoseconds duration, Nanoseconds now) {
  const auto samples = toneSamples(duration);
  if (!usable_ || samples <= 0) return;
  if (device_ == 0 && !open()) return;
  SDL_LockAudioDevice(device_);
  timeline_.add(frequency, samples, played_);
  const auto ahead = timeline_.end() - played_;
  SDL_UnlockAudioDevice(device_);
  closeAt_ = now + Nanoseconds{ahead * 1'000'000'000 / toneSampleRate} + keptOpen;
}

std::optional<Nanoseconds> ToneOutput::closeDue() const {
  if (device_ == 0) return std::nullopt;
  return closeAt_;
}

void ToneOutput::closeWhenDue(Nanoseconds now) {
  if (device_ == 0 || now < closeAt_) return;
  SDL_LockAudioDevice(device_);
  const bool over = played_ >= timeline_.end();
  SDL_UnlockAudioDevice(device_);
  if (!over) {
    closeAt_ = now + keptOpen;  // the device runs slow: look again later
    return;
  }
  close();
}

void ToneOutput::close() {
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void ToneOutput::finish() {
  if (device_ == 0) return;
  // The longest tone the program starts is under an hour; a device that stopped taking samples
  // must not hold the program's end for that long.
  const auto limit = SDL_GetTicks64() + 10'000;
  for (;;) {
    SDL_LockAudioDevice(device_);
    const bool over = played_ >= timeline_.end();
    SDL_UnlockAudioDevice(device_);
    if (over || SDL_GetTicks64() >= limit) break;
    SDL_Delay(5);
  }
  close();
}

}  // namespace korvela

// The window backend. Every wait sleeps in SDL's event wait: with nothing blinking on the screen
// and no tone sounding it sleeps until an event comes, so a program waiting for a key costs
// nothing. While the cursor (or blinking text) is on the screen the wait wakes at each change of
// the blink phase to redraw it, as the text mode's own blink does.
#include "platform/window/window_terminal.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <vector>

#include "platform/raster/raster.h"
#include "platform/window/tone_output.h"
#include "platform/window/video_drivers.h"
#include "platform/window/window_keys.h"
#include "platform/window/window_surface.h"

namespace korvela {

namespace {

bool anyBlinkingText(const ScreenPage& page) {
  for (std::size_t i = 1; i < page.size(); i += 2) {
    if (page[i] & 0x80) return true;
  }
  return false;
}

class SdlWindow final : public WindowTerminal {
 public:
  explicit SdlWindow(SDL_Window* window) : window_(window), start_(now()) {
    pixels_.resize(std::size_t{rasterWidth} * rasterHeight, 0);
    SDL_StartTextInput();
    repaintWhole();
  }
  ~SdlWindow() override { giveBack(); }
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  void present(const Frame& frame) override;
  std::optional<TerminalKey> pollKey() override;
  TerminalKey waitForKey() override;
  void idle(Nanoseconds duration) override;
  void sleepFor(Nanoseconds duration) override;
  void ringBell() override {
    if (window_) tones_.start(bellToneFrequency, bellToneLength, now());
  }
  void startTone(int frequency, Nanoseconds duration) override {
    if (window_) tones_.start(frequency, duration, now());
  }
  void giveBack() override;

 private:
  void handle(const SDL_Event& e);
  void handleWindowEvent(const SDL_WindowEvent& e);
  void queue(TerminalKey key) {
    if (keys_.size() < maxQueuedKeys) keys_.push_back(key);
  }
  void pumpEvents();
  // Waits until a key is queued (when `forKeys`), the window is closed or `until` passes.
  void wait(std::optional<Nanoseconds> until, bool forKeys);
  // The moment the picture next changes by itself, while something on it blinks.
  std::optional<Nanoseconds> nextBlink();
  BlinkPhase phaseNow() { return blinkPhaseAt(now() - start_); }
  // Brings the raster and the window up to the frame kept, in the phase of the moment.
  void redraw();
  void repaintWhole();
  void toggleFullScreen();

  SDL_Window* window_;
  ToneOutput tones_;
  Nanoseconds start_;
  std::vector<std::uint32_t> pixels_;
  RasterShown shown_;
  Placement placement_;
  // The frame last presented, kept to redraw the blink from.
  ScreenPage text_{};
  CursorView cursor_;
  std::optional<GraphicsPixels> graphics_;
  bool haveFrame_ = false;
  bool blinks_ = false;
  bool visible_ = true;
  std::deque<TerminalKey> keys_;
  bool closed_ = false;
  bool textDropped_ = false;  // the text of the last key press is not typed
};

void SdlWindow::repaintWhole() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  placement_ = placeRaster(surface->w, surface->h);
  drawWholeRaster(*surface, placement_, pixels_);
  SDL_UpdateWindowSurface(window_);
}

void SdlWindow::redraw() {
  if (!haveFrame_) return;
  const Frame frame{text_, cursor_, graphics_ ? &*graphics_ : nullptr};
  const auto rects = updateRaster(shown_, frame, phaseNow(), pixels_);
  if (rects.empty()) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  const auto touched = drawRaster(*surface, placement_, pixels_, rects);
  if (!touched.empty())
    SDL_UpdateWindowSurfaceRects(window_, touched.data(), static_cast<int>(touched.size()));
}

void SdlWindow::present(const Frame& frame) {
  if (!window_) return;
  text_ = frame.text;
  cursor_ = frame.cursor;
  if (frame.graphics)
    graphics_ = *frame.graphics;
  else
    graphics_.reset();
  haveFrame_ = true;
  blinks_ = !frame.graphics && (frame.cursor.visible || anyBlinkingText(frame.text));
  redraw();
}

void SdlWindow::toggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  repaintWhole();
}

void SdlWindow::handleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      repaintWhole();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      SDL_UpdateWindowSurface(window_);
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      visible_ = true;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      visible_ = false;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      closed_ = true;
      break;
    default:
      break;
  }
}

void SdlWindow::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(e.window);
      break;
    case SDL_KEYDOWN: {
      const auto& k = e.key.keysym;
      textDropped_ = dropsText(k.mod);
      if (isFullScreenSwitch(k.scancode, k.mod)) {
        if (!e.key.repeat) toggleFullScreen();
        break;
      }
      if (const auto key = keyFromKeyDown(k.scancode, k.sym, k.mod)) queue(*key);
      break;
    }
    case SDL_TEXTINPUT:
      if (textDropped_) break;
      for (const auto key : keysFromText(e.text.text))
        queue(key);
      break;
    default:
      break;
  }
}

void SdlWindow::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    handle(e);
}

std::optional<Nanoseconds> SdlWindow::nextBlink() {
  if (!haveFrame_ || !blinks_ || !visible_) return std::nullopt;
  return start_ + nextBlinkChange(now() - start_);
}

void SdlWindow::wait(std::optional<Nanoseconds> until, bool forKeys) {
  for (;;) {
    pumpEvents();
    if (closed_ && (forKeys || !until)) return;
    if (forKeys && !keys_.empty()) return;
    redraw();
    const auto t = now();
    tones_.closeWhenDue(t);
    if (until && t >= *until) return;
    auto wake = until;
    for (const auto& due : {nextBlink(), tones_.closeDue()}) {
      if (due) wake = wake ? std::min(*wake, *due) : *due;
    }
    SDL_Event e;
    const int got =
        wake ? SDL_WaitEventTimeout(&e, waitMilliseconds(*wake - t)) : SDL_WaitEvent(&e);
    if (got) handle(e);
  }
}

std::optional<TerminalKey> SdlWindow::pollKey() {
  if (!window_) throw TerminalLost();
  pumpEvents();
  if (closed_) throw TerminalLost();
  redraw();
  tones_.closeWhenDue(now());
  if (keys_.empty()) return std::nullopt;
  const auto key = keys_.front();
  keys_.pop_front();
  return key;
}

TerminalKey SdlWindow::waitForKey() {
  if (!window_) throw TerminalLost();
  wait(std::nullopt, true);
  if (closed_) throw TerminalLost();
  const auto key = keys_.front();
  keys_.pop_front();
  return key;
}

void SdlWindow::idle(Nanoseconds duration) {
  if (!window_) throw TerminalLost();
  wait(now() + duration, true);
  if (closed_) throw TerminalLost();
}

void SdlWindow::sleepFor(Nanoseconds duration) {
  if (!window_) {
    SDL_Delay(static_cast<Uint32>(waitMilliseconds(duration)));
    return;
  }
  wait(now() + duration, false);
}

void SdlWindow::giveBack() {
  if (!window_) return;
  tones_.finish();
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_Quit();
}

}  // namespace

std::unique_ptr<WindowTerminal> WindowTerminal::open() {
  // The window draws itself on the CPU: no renderer, no accelerated surface (either would load
  // a software OpenGL), and the program's signals stay its own. Normal priority: the
  // environment's SDL_VIDEODRIVER, when given, is the user's choice.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A program waiting for a key keeps no screen saver away, as in a terminal.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The drivers are named: left to itself SDL would quietly take an offscreen one and draw
  // nowhere.
  const std::string drivers = videoDrivers();
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    throw BackendUnavailable(std::string("нет дисплея для окна: ") + SDL_GetError());
  SDL_Window* window = SDL_CreateWindow("KORVELA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        rasterWidth, rasterHeight, SDL_WINDOW_RESIZABLE);
  if (!window || !SDL_GetWindowSurface(window)) {
    const std::string why = SDL_GetError();
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    throw BackendUnavailable("не удалось открыть окно: " + why);
  }
  SDL_SetWindowMinimumSize(window, rasterWidth, rasterHeight);
  return std::make_unique<SdlWindow>(window);
}

}  // namespace korvela

// The page's backend. The program runs on the page's main thread; every wait gives the thread
// back to the browser (Asyncify unwinds the program's stack and rewinds it when the wait is over),
// so a key event, a tap or a timer is what wakes it, and a program waiting for a key costs
// nothing. The cursor and blinking text blink in an overlay the browser animates: the canvas holds
// the text in its on half, and the program never wakes to blink.
#include "platform/web/web_terminal.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/raster/raster.h"
#include "platform/tone_timeline.h"
#include "platform/web/hint_keys.h"
#include "platform/web/web_keys.h"

// The page's half (web_terminal.js).
extern "C" {
// Takes the canvas and the keyboard and loads the program's folder: returns once it is there.
void korvela_web_open(char* keyText, int keyTextSize);
// The rectangle of the canvas from `rgba` (the whole 640 by 400, four bytes a pixel).
void korvela_web_draw(const std::uint8_t* rgba, int x, int y, int width, int height);
// The cursor's overlay: hidden, or the scan lines from `top` (`lines` of them) of the cell in
// `colour` (0xRRGGBB).
void korvela_web_cursor(int visible, int row, int column, int top, int lines, std::uint32_t colour);
// The overlays that hide blinking text in the off half of its blink: `count` runs of four
// numbers each (row, first column, cells, background colour), all from 0.
void korvela_web_blink(const std::int32_t* runs, int count);
// The page's keys for touch: those named in `codes` (KeyboardEvent.code, space-separated) besides
// the ones always there.
void korvela_web_hint_keys(const char* codes);
// Waits until a key arrives or `milliseconds` pass (never, when negative).
void korvela_web_wait(int milliseconds);
// The sample of the audio timeline being played now; -1 while the page has no sound (before the
// first key or tap, which the browser requires).
double korvela_web_audio_position();
// A tone of `samples` from sample `start` on, of which the first `count` are given (the rest
// repeat them: a whole second of a tone of whole hertz is whole cycles).
void korvela_web_tone(double start, double samples, const std::int16_t* wave, int count);
// Takes the keyboard away from the program; the storage takes the folder once more.
void korvela_web_give_back();
// A line for the user, shown when the program has ended.
void korvela_web_tell(const char* line);
// Has the page say that the program ended, once the storage holds the folder.
void korvela_web_ended(int status);
}

namespace korvela {

namespace {

// The cursor's scan lines within the cell, as the raster draws them.
constexpr int underlineTop = 13, underlineLines = 2;
constexpr int halfBlockTop = 8, halfBlockLines = 8;

struct CursorOverlay {
  bool visible = false;
  int row = 0, column = 0, top = 0, lines = 0;
  std::uint32_t colour = 0;
  friend bool operator==(const CursorOverlay&, const CursorOverlay&) = default;
};

CursorOverlay cursorOverlayOf(const Frame& frame) {
  if (frame.graphics || !frame.cursor.visible) return {};
  const int row = frame.cursor.row - 1, column = frame.cursor.column - 1;
  const auto attribute =
      frame.text[static_cast<std::size_t>((row * screenColumns + column) * 2 + 1)];
  const bool half = frame.cursor.shape == CursorShape::halfBlock;
  return {true,
          row,
          column,
          half ? halfBlockTop : underlineTop,
          half ? halfBlockLines : underlineLines,
          textColours[attribute & 0x0F]};
}

// The runs of blinking cells, row by row, each of one background colour.
std::vector<std::int32_t> blinkRunsOf(const Frame& frame) {
  std::vector<std::int32_t> runs;
  if (frame.graphics) return runs;
  for (int row = 0; row < screenRows; ++row) {
    for (int column = 0; column < screenColumns;) {
      const auto attributeAt = [&](int c) {
        return frame.text[static_cast<std::size_t>((row * screenColumns + c) * 2 + 1)];
      };
      const auto a = attributeAt(column);
      if (!(a & 0x80)) {
        ++column;
        continue;
      }
      int end = column + 1;
      while (end < screenColumns && (attributeAt(end) & 0xF0) == (a & 0xF0))
        ++end;
      runs.insert(runs.end(), {row, column, end - column,
                               static_cast<std::int32_t>(textColours[(a >> 4) & 0x07])});
      column = end;
    }
  }
  return runs;
}

class PageTerminal final : public WebTerminal {
 public:
  PageTerminal() {
    pixels_.resize(std::size_t{rasterWidth} * rasterHeight, 0);
    rgba_.resize(pixels_.size(), 0xFF000000);
    page = this;
    korvela_web_open(keyText_.data(), static_cast<int>(keyText_.size()));
  }
  ~PageTerminal() override { page = nullptr; }
  PageTerminal(const PageTerminal&) = delete;
  PageTerminal& operator=(const PageTerminal&) = delete;

  void present(const Frame& frame) override;
  std::optional<TerminalKey> pollKey() override {
    if (keys_.empty()) return std::nullopt;
    const auto key = keys_.front();
    keys_.pop_front();
    return key;
  }
  TerminalKey waitForKey() override {
    while (keys_.empty())
      korvela_web_wait(-1);
    return *pollKey();
  }
  void idle(Nanoseconds duration) override {
    const auto until = now() + duration;
    while (keys_.empty()) {
      const auto left = until - now();
      if (left <= Nanoseconds{0}) return;
      korvela_web_wait(waitMilliseconds(left));
    }
  }
  void sleepFor(Nanoseconds duration) override {
    // Keys that come meanwhile are kept for later reads.
    emscripten_sleep(static_cast<unsigned>(waitMilliseconds(duration)));
  }
  void ringBell() override { startTone(bellToneFrequency, bellToneLength); }
  void startTone(int frequency, Nanoseconds duration) override;
  void giveBack() override {
    if (givenBack_) return;
    givenBack_ = true;
    korvela_web_cursor(0, 0, 0, 0, 0, 0);
    korvela_web_blink(nullptr, 0);
    korvela_web_give_back();
  }

  // A key press of the page, its code and key in keyText_: whether the program takes it.
  bool keyDown(unsigned modifiers);

  static inline PageTerminal* page = nullptr;

 private:
  bool givenBack_ = false;
  std::string hintRow_;                // row 25's codes as last told to the page
  std::vector<std::uint32_t> pixels_;  // 0x00RRGGBB, the raster's
  std::vector<std::uint32_t> rgba_;    // the same as the canvas takes them: R, G, B, A in memory
  RasterShown shown_;
  CursorOverlay cursor_;
  std::vector<std::int32_t> blinkRuns_;
  std::deque<TerminalKey> keys_;
  std::array<char, 96> keyText_{};
  ToneTimeline tones_;
};

void PageTerminal::present(const Frame& frame) {
  // The canvas never shows the cursor, and blinking text in its on half: the overlays blink.
  const Frame still{frame.text, CursorView{}, frame.graphics};
  for (const auto& r : updateRaster(shown_, still, BlinkPhase{}, pixels_)) {
    for (int y = r.y; y < r.y + r.height; ++y) {
      const auto from = static_cast<std::size_t>(y * rasterWidth + r.x);
      for (auto i = from; i < from + static_cast<std::size_t>(r.width); ++i) {
        const std::uint32_t p = pixels_[i];
        rgba_[i] = 0xFF000000u | (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu);
      }
    }
    korvela_web_draw(reinterpret_cast<const std::uint8_t*>(rgba_.data()), r.x, r.y, r.width,
                     r.height);
  }
  // The page's keys follow the screen's hint line, told only when it changed.
  std::string hintRow(screenColumns, ' ');
  for (int c = 0; c < screenColumns; ++c)
    hintRow[c] = static_cast<char>(frame.text[((screenRows - 1) * screenColumns + c) * 2]);
  if (hintRow != hintRow_) {
    hintRow_ = hintRow;
    std::string codes;
    for (const auto code : hintLineKeys(hintRow_))
      codes.append(codes.empty() ? "" : " ").append(code);
    korvela_web_hint_keys(codes.c_str());
  }
  if (const auto c = cursorOverlayOf(frame); c != cursor_) {
    cursor_ = c;
    korvela_web_cursor(c.visible, c.row, c.column, c.top, c.lines, c.colour);
  }
  if (auto runs = blinkRunsOf(frame); runs != blinkRuns_) {
    blinkRuns_ = std::move(runs);
    korvela_web_blink(blinkRuns_.data(), static_cast<int>(blinkRuns_.size() / 4));
  }
}

void PageTerminal::startTone(int frequency, Nanoseconds duration) {
  const double played = korvela_web_audio_position();
  const auto samples = toneSamples(duration);
  if (played < 0 || samples <= 0) return;  // no sound yet: the tone keeps its time silent
  const auto start = tones_.add(frequency, samples, static_cast<std::int64_t>(played));
  std::vector<std::int16_t> wave(
      static_cast<std::size_t>(std::min<std::int64_t>(samples, toneSampleRate)));
  tones_.render(wave, start);
  korvela_web_tone(static_cast<double>(start), static_cast<double>(samples), wave.data(),
                   static_cast<int>(wave.size()));
}

enum : unsigned { modShift = 1, modCtrl = 2, modAlt = 4, modAltGraph = 8 };

bool PageTerminal::keyDown(unsigned modifiers) {
  const std::string_view code(keyText_.data());
  const std::string_view key(keyText_.data() + code.size() + 1);
  const auto k = keyFromKeyDown({code, key, (modifiers & modShift) != 0, (modifiers & modCtrl) != 0,
                                 (modifiers & modAlt) != 0, (modifiers & modAltGraph) != 0});
  if (!k) return false;
  if (keys_.size() < maxQueuedKeys) keys_.push_back(*k);
  return true;
}

}  // namespace

std::unique_ptr<WebTerminal> WebTerminal::open() {
  return std::make_unique<PageTerminal>();
}

void WebTerminal::tell(std::string_view line) {
  const std::string text(line);
  korvela_web_tell(text.c_str());
}

void WebTerminal::ended(int status) {
  korvela_web_ended(status);
}

}  // namespace korvela

// Called by the page for each key press, while the program waits: the press's code and key are
// in the text given to korvela_web_open, one after the other, each ended by a zero byte.
extern "C" EMSCRIPTEN_KEEPALIVE int korvela_web_key_down(unsigned modifiers) {
  return korvela::PageTerminal::page && korvela::PageTerminal::page->keyDown(modifiers) ? 1 : 0;
}

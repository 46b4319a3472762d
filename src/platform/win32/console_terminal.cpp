// The console backend. Every wait blocks on the console's input handle, with the timeout the
// caller needs: a program waiting for a key costs nothing. Only the rows that changed are written.
#include "platform/win32/console_terminal.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "platform/display_cells.h"
#include "platform/size_notice.h"
#include "platform/win32/console_keys.h"
#include "platform/win32/console_rescue.h"
#include "platform/win32/wave_tones.h"

namespace korvela {

namespace {

class DrawingLock {
 public:
  DrawingLock() { console_rescue::lock(); }
  ~DrawingLock() { console_rescue::unlock(); }
  DrawingLock(const DrawingLock&) = delete;
  DrawingLock& operator=(const DrawingLock&) = delete;
};

class Win32Console final : public ConsoleTerminal {
 public:
  Win32Console(const console_rescue::SavedConsole& saved, HANDLE buffer)
      : saved_(saved), buffer_(buffer) {
    checkSize();
  }
  ~Win32Console() override { giveBack(); }
  Win32Console(const Win32Console&) = delete;
  Win32Console& operator=(const Win32Console&) = delete;

  void present(const Frame& frame) override;
  std::optional<TerminalKey> pollKey() override;
  TerminalKey waitForKey() override;
  void idle(Nanoseconds duration) override { wait(now() + duration, true); }
  void sleepFor(Nanoseconds duration) override { wait(now() + duration, false); }
  void ringBell() override { tones_.start(bellToneFrequency, bellToneLength); }
  void startTone(int frequency, Nanoseconds duration) override {
    tones_.start(frequency, duration);
  }
  void giveBack() override;

 private:
  void paint();
  void showNotice(const CONSOLE_SCREEN_BUFFER_INFO& info, int columns, int rows);
  void writeRow(int row);
  void showCursor();
  // Takes what the console has for the program, without waiting.
  void readEvents();
  void wait(std::optional<Nanoseconds> until, bool forKeys);
  // Whether the console window shows all of the 80 by 25 cells.
  void checkSize();
  // Looks again, and draws the screen when the window has grown to hold it.
  void recheckSize();

  console_rescue::SavedConsole saved_;
  HANDLE buffer_;
  bool up_ = true;
  bool tooSmall_ = false;
  std::pair<int, int> noticeSize_{0, 0};  // the window's columns and rows the notice was drawn for
  std::optional<DisplayGrid> wanted_;
  std::optional<DisplayGrid> shown_;  // what the console has; none when it must be drawn whole
  CursorView wantedCursor_;
  std::optional<CursorView> shownCursor_;
  std::deque<TerminalKey> keys_;
  WaveTones tones_;
};

void Win32Console::checkSize() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(buffer_, &info)) return;
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  const bool small = columns < screenColumns || rows < screenRows ||
                     info.dwSize.X < screenColumns || info.dwSize.Y < screenRows;
  // The notice is drawn again only when the window's size has changed.
  const std::pair<int, int> size{columns, rows};
  if (small == tooSmall_ && (!small || size == noticeSize_)) return;
  tooSmall_ = small;
  noticeSize_ = size;
  shown_.reset();
  shownCursor_.reset();
  if (small) {
    keys_.clear();
    showNotice(info, columns, rows);
  }
}

void Win32Console::showNotice(const CONSOLE_SCREEN_BUFFER_INFO& info, int columns, int rows) {
  DWORD written = 0;
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  FillConsoleOutputCharacterW(buffer_, L' ', cells, {0, 0}, &written);
  FillConsoleOutputAttribute(buffer_, 0x07, cells, {0, 0}, &written);
  CONSOLE_CURSOR_INFO hidden{1, FALSE};
  SetConsoleCursorInfo(buffer_, &hidden);
  for (const auto& line : sizeNoticePlaced(columns, rows)) {
    const COORD at{static_cast<SHORT>(info.srWindow.Left + line.column),
                   static_cast<SHORT>(info.srWindow.Top + line.row)};
    WriteConsoleOutputCharacterW(buffer_, line.text.c_str(), static_cast<DWORD>(line.text.size()),
                                 at, &written);
  }
}

void Win32Console::writeRow(int row) {
  CHAR_INFO cells[screenColumns];
  for (int c = 0; c < screenColumns; ++c) {
    const auto& cell = (*wanted_)[static_cast<std::size_t>(row * screenColumns + c)];
    cells[c].Char.UnicodeChar = static_cast<WCHAR>(cell.glyph);
    cells[c].Attributes = cell.attribute;  // the console's attribute has the text mode's layout
  }
  SMALL_RECT region{0, static_cast<SHORT>(row), screenColumns - 1, static_cast<SHORT>(row)};
  WriteConsoleOutputW(buffer_, cells, {screenColumns, 1}, {0, 0}, &region);
}

void Win32Console::showCursor() {
  const auto& c = wantedCursor_;
  if (shownCursor_ == c) return;
  if (c.visible)
    SetConsoleCursorPosition(buffer_,
                             {static_cast<SHORT>(c.column - 1), static_cast<SHORT>(c.row - 1)});
  CONSOLE_CURSOR_INFO info{static_cast<DWORD>(c.shape == CursorShape::halfBlock ? 50 : 15),
                           c.visible ? TRUE : FALSE};
  SetConsoleCursorInfo(buffer_, &info);
  shownCursor_ = c;
}

void Win32Console::paint() {
  if (!wanted_ || tooSmall_) return;
  DrawingLock lock;
  for (int row = 0; row < screenRows; ++row) {
    const auto first = wanted_->begin() + row * screenColumns;
    if (shown_ && std::equal(first, first + screenColumns, shown_->begin() + row * screenColumns))
      continue;
    writeRow(row);
  }
  shown_ = wanted_;
  showCursor();
}

void Win32Console::present(const Frame& frame) {
  if (!up_) return;
  wanted_ = frame.graphics ? brailleCells(*frame.graphics) : textCells(frame.text);
  wantedCursor_ = frame.cursor;
  if (frame.graphics) wantedCursor_.visible = false;
  paint();
}

void Win32Console::readEvents() {
  DWORD waiting = 0;
  if (!GetNumberOfConsoleInputEvents(saved_.input, &waiting)) throw TerminalLost();
  if (waiting == 0) return;
  INPUT_RECORD records[128];
  DWORD got = 0;
  if (!ReadConsoleInputW(saved_.input, records, std::min<DWORD>(waiting, 128), &got))
    throw TerminalLost();
  bool resized = false, dropped = false;
  for (DWORD i = 0; i < got; ++i) {
    const auto& r = records[i];
    if (r.EventType == WINDOW_BUFFER_SIZE_EVENT) resized = true;
    if (r.EventType != KEY_EVENT || !r.Event.KeyEvent.bKeyDown) continue;
    const auto& k = r.Event.KeyEvent;
    const auto key =
        keyFromConsolePress({k.wVirtualKeyCode, k.wVirtualScanCode,
                             static_cast<char16_t>(k.uChar.UnicodeChar), k.dwControlKeyState});
    if (!key) continue;
    if (tooSmall_) {  // keys are dropped while the screen cannot be seen
      dropped = true;
      continue;
    }
    for (WORD n = 0; n < std::max<WORD>(k.wRepeatCount, 1) && keys_.size() < maxQueuedKeys; ++n)
      keys_.push_back(*key);
  }
  if (dropped) ringBell();  // one bell for what was dropped together, as a held key repeats
  if (resized) recheckSize();
}

void Win32Console::recheckSize() {
  const bool wasSmall = tooSmall_;
  checkSize();
  if (wasSmall && !tooSmall_) paint();
}

void Win32Console::wait(std::optional<Nanoseconds> until, bool forKeys) {
  for (;;) {
    const auto t = now();
    if (forKeys && !keys_.empty()) return;
    if (until && t >= *until) return;
    DWORD timeout = until ? static_cast<DWORD>(waitMilliseconds(*until - t)) : INFINITE;
    // Not every console says when its window grows: while the notice shows, it is looked at.
    if (tooSmall_) timeout = std::min<DWORD>(timeout, 250);
    if (forKeys) {
      const DWORD r = WaitForSingleObject(saved_.input, timeout);
      if (r == WAIT_FAILED) throw TerminalLost();
      if (r == WAIT_OBJECT_0) readEvents();
    } else {
      Sleep(timeout);  // a pause that input does not cut short: the keys wait in the console
    }
    if (tooSmall_) recheckSize();
  }
}

std::optional<TerminalKey> Win32Console::pollKey() {
  if (!up_) throw TerminalLost();
  if (keys_.empty()) readEvents();
  if (keys_.empty()) return std::nullopt;
  const auto key = keys_.front();
  keys_.pop_front();
  return key;
}

TerminalKey Win32Console::waitForKey() {
  if (!up_) throw TerminalLost();
  wait(std::nullopt, true);
  const auto key = keys_.front();
  keys_.pop_front();
  return key;
}

void Win32Console::giveBack() {
  if (!up_) return;
  up_ = false;
  tones_.finish();
  {
    DrawingLock lock;
    console_rescue::giveBack();
  }
  CloseHandle(buffer_);
  CloseHandle(saved_.userBuffer);  // given back above; a later rescue finds nothing to do
}

}  // namespace

std::unique_ptr<ConsoleTerminal> ConsoleTerminal::open() {
  console_rescue::SavedConsole saved;
  saved.input = GetStdHandle(STD_INPUT_HANDLE);
  if (saved.input == INVALID_HANDLE_VALUE || saved.input == nullptr ||
      !GetConsoleMode(saved.input, &saved.inputMode))
    throw BackendUnavailable("ввод программы — не консоль");
  saved.userBuffer =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (saved.userBuffer == INVALID_HANDLE_VALUE) throw BackendUnavailable("нет консоли для вывода");
  GetConsoleCursorInfo(saved.userBuffer, &saved.cursor);
  const HANDLE buffer =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (buffer == INVALID_HANDLE_VALUE) {
    CloseHandle(saved.userBuffer);
    throw BackendUnavailable("консоль не дает своего экранного буфера");
  }
  console_rescue::arm(saved);
  // The window first shrinks to the screen where it is larger, so that the buffer may be 80x25.
  const COORD size{screenColumns, screenRows};
  if (!SetConsoleScreenBufferSize(buffer, size)) {
    const SMALL_RECT window{0, 0, screenColumns - 1, screenRows - 1};
    SetConsoleWindowInfo(buffer, TRUE, &window);
    SetConsoleScreenBufferSize(buffer, size);
  }
  SetConsoleActiveScreenBuffer(buffer);
  // Keys as keys: no line editing, no echo, Ctrl+C a key as in the terminal's raw mode, and
  // no quick edit, whose mouse selection would stop the program's output.
  SetConsoleMode(saved.input, ENABLE_EXTENDED_FLAGS | ENABLE_WINDOW_INPUT);
  return std::make_unique<Win32Console>(saved, buffer);
}

}  // namespace korvela

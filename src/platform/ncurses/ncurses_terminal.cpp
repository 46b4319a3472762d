// The product terminal. Curses keeps the screen (it works out what changed on the terminal);
// input is read here, byte by byte, and decoded by the KeyDecoder, so that Esc timing and the
// wake-ups of the key wait are the program's own.
#include "platform/ncurses/ncurses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/cp866.h"
#include "platform/display_cells.h"
#include "platform/key_decoder.h"
#include "platform/ncurses/colours.h"
#include "platform/ncurses/stderr_hold.h"
#include "platform/ncurses/terminal_rescue.h"
#include "platform/ncurses/terminfo_check.h"
#include "platform/size_notice.h"
#include "platform/terminfo_padding.h"

// Last: curses defines function-like macros (erase, clear, move, refresh ...).
#define _XOPEN_SOURCE_EXTENDED 1
#include <curses.h>

namespace korvela {

namespace {

std::string capability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

std::string withParameters(const std::string& cap, long a, long b = 0) {
  if (cap.empty()) return {};
  const char* s = tiparm(cap.c_str(), a, b);
  return s ? s : "";
}

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool sameDevice(int a, int b) {
  struct stat sa {
  }, sb{};
  return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && S_ISCHR(sa.st_mode) && S_ISCHR(sb.st_mode) &&
         sa.st_rdev == sb.st_rdev;
}

bool codesetIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The character set of the environment's locale, or C.UTF-8 where that is not UTF-8: curses
// sends the glyphs only under UTF-8. Only LC_CTYPE changes, so numbers are never written with
// a locale's decimal comma.
bool chooseUtf8Locale() {
  if (std::setlocale(LC_CTYPE, "") && codesetIsUtf8()) return true;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name) && codesetIsUtf8()) return true;
  }
  return false;
}

class CursesTerminal final : public NcursesTerminal {
 public:
  CursesTerminal(int inputFd, int outputFd, const char* termName);
  ~CursesTerminal() override { giveBack(); }
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void present(const Frame& frame) override;
  std::optional<TerminalKey> pollKey() override;
  TerminalKey waitForKey() override;
  void idle(Nanoseconds duration) override;
  void sleepFor(Nanoseconds duration) override;
  bool showsColours() const override { return colours_ >= 8; }
  void ringBell() override;
  void startTone(int frequency, Nanoseconds duration) override;
  void giveBack() override;

 private:
  struct CellStyle {
    attr_t attributes = A_NORMAL;
    short pair = 0;
  };

  void setUpCursorShapes(const char* termName);
  std::string resetSequence() const;
  // The size as the terminal reports it, where it reports one.
  void takeSizeFromTerminal();
  const CellStyle& styleOf(std::uint8_t attribute);
  void drawCell(int index);
  void paint();
  void showNotice();
  bool tooSmall() const { return LINES < screenRows || COLS < screenColumns; }
  void applyCursor();
  // Resizes and continues after a stop, as the signal handlers reported them.
  void handleWakeUps();
  void resize();
  void resume();
  // Keys typed while the notice hides the screen act on nothing the user can see: dropped.
  void dropKeysBehindNotice();
  void readInput();
  // Waits until a key is decoded (when `forKeys`) or `until` passes; resizes and continues
  // repaint meanwhile.
  void wait(std::optional<Nanoseconds> until, bool forKeys);
  void undo();

  int inFd_;
  int outFd_;
  bool linux_ = false;
  SCREEN* screen_ = nullptr;
  FILE* outFile_ = nullptr;
  FILE* inFile_ = nullptr;
  rescue::SavedModes modes_[2]{};
  termios programModes_[2]{};
  int modeCount_ = 0;
  std::string savedLocale_;
  bool up_ = false;

  KeyDecoder decoder_;

  int colours_ = 0;
  std::array<std::optional<CellStyle>, 128> styles_{};

  std::optional<DisplayGrid> wanted_;
  CursorView wantedCursor_;
  std::optional<DisplayGrid> shown_;  // what the terminal shows, as far as the program knows
  CursorView shownCursor_;
  bool noticeShown_ = false;
  int visibility_ = -1;  // as last given to curs_set
  std::optional<CursorShape> shapeSent_;
  bool shapeChanged_ = false;  // the user's own shape is to be put back
  std::string underlineShape_;
  std::string blockShape_;
  std::string shapeReset_;
};

CursesTerminal::CursesTerminal(int inputFd, int outputFd, const char* termName)
    : inFd_(inputFd), outFd_(outputFd), decoder_(escDelayFrom(std::getenv("ESCDELAY"))) {
  const char* locale = std::setlocale(LC_CTYPE, nullptr);
  savedLocale_ = locale ? locale : "C";
  if (!chooseUtf8Locale()) {
    std::setlocale(LC_CTYPE, savedLocale_.c_str());
    throw BackendUnavailable("нет локали с кодировкой UTF-8 (C.UTF-8)");
  }

  modes_[0].fd = inFd_;
  modeCount_ = 1;
  if (!sameDevice(inFd_, outFd_)) modes_[modeCount_++].fd = outFd_;
  for (int i = 0; i < modeCount_; ++i)
    tcgetattr(modes_[i].fd, &modes_[i].modes);

  // Our handlers first: curses installs its own only where it finds the default.
  if (!rescue::arm(modes_, modeCount_)) {
    std::setlocale(LC_CTYPE, savedLocale_.c_str());
    throw BackendUnavailable("терминал уже занят");
  }
  if (sameDevice(2, outFd_)) stderrhold::hold();

  use_extended_names(TRUE);
  // The size comes from the terminal alone: LINES and COLUMNS left in the environment by a
  // shell of another size would keep the notice up in a large window for good.
  use_env(FALSE);
  use_tioctl(TRUE);
  const int outCopy = dup(outFd_);
  const int inCopy = dup(inFd_);
  outFile_ = outCopy >= 0 ? fdopen(outCopy, "w") : nullptr;
  inFile_ = inCopy >= 0 ? fdopen(inCopy, "r") : nullptr;
  if (!outFile_ && outCopy >= 0) close(outCopy);
  if (!inFile_ && inCopy >= 0) close(inCopy);
  if (outFile_ && inFile_) screen_ = newterm(termName, outFile_, inFile_);
  if (!screen_) {
    undo();
    throw BackendUnavailable("не удалось открыть терминал TERM=" + std::string(termName));
  }
  set_term(screen_);
  raw();  // Ctrl+C and Ctrl+Z are keys like any other
  noecho();
  nonl();
  meta(stdscr, TRUE);
  keypad(stdscr, FALSE);
  intrflush(stdscr, FALSE);
  typeahead(-1);  // waiting keys never cut a screen update short
  scrollok(stdscr, FALSE);
  if (has_colors()) {
    start_color();
    // Every cell names its own colours, so the neutral state between updates can be the
    // terminal's default: each update then ends with a shorter attribute reset.
    use_default_colors();
    colours_ = COLORS;
  }
  setUpCursorShapes(termName);
  for (int i = 0; i < modeCount_; ++i)
    tcgetattr(modes_[i].fd, &programModes_[i]);
  rescue::setResetSequence(resetSequence());
  rescue::setActive(true);
  up_ = true;
}

void CursesTerminal::setUpCursorShapes(const char* termName) {
  linux_ = std::strncmp(termName, "linux", 5) == 0;
  if (linux_) {
    // The console's own cursor sizes: underline and lower half; cnorm puts back the default.
    underlineShape_ = "\x1b[?2c";
    blockShape_ = "\x1b[?4c";
    shapeReset_ = "\x1b[?0c";
    return;
  }
  const auto set = capability("Ss");
  if (set.empty()) return;  // curs_set's normal and very visible cursors stand in
  underlineShape_ = withoutPadding(withParameters(set, 3));
  blockShape_ = withoutPadding(withParameters(set, 1));
  shapeReset_ = withoutPadding(capability("Se"));
  if (shapeReset_.empty()) shapeReset_ = withoutPadding(withParameters(set, 0));
}

// What the signal handler writes: attributes off, the cursor back, the user's screen back. It
// goes out with write(), so without the padding only tputs would turn into a delay.
std::string CursesTerminal::resetSequence() const {
  // The shape is put back only once it was changed: the user's own may differ from Se's.
  std::string s = capability("sgr0") + (shapeChanged_ ? shapeReset_ : "") + capability("cnorm");
  const auto leave = capability("rmcup");
  if (!leave.empty()) return withoutPadding(s + leave);
  return withoutPadding(s + withParameters(capability("cup"), LINES - 1, 0) + "\r\n");
}

void CursesTerminal::undo() {
  if (screen_) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
  }
  if (outFile_) std::fclose(outFile_);
  if (inFile_) std::fclose(inFile_);
  outFile_ = inFile_ = nullptr;
  for (int i = 0; i < modeCount_; ++i)
    tcsetattr(modes_[i].fd, TCSADRAIN, &modes_[i].modes);
  std::setlocale(LC_CTYPE, savedLocale_.c_str());
  rescue::disarm();
  stderrhold::release();
}

void CursesTerminal::giveBack() {
  if (!up_) return;
  rescue::SignalBlock block;  // a signal now is handled once the terminal is back
  up_ = false;
  rescue::setActive(false);
  if (shapeChanged_) writeAll(outFd_, shapeReset_);
  undo();
}

const CursesTerminal::CellStyle& CursesTerminal::styleOf(std::uint8_t attribute) {
  auto& style = styles_[attribute & 0x7F];
  if (style) return *style;
  CellStyle s;
  const auto c = cellColours(attribute, colours_);
  if (colours_ >= 8) {
    const int pair = alloc_pair(c.foreground, c.background);
    s.pair = static_cast<short>(pair > 0 ? pair : 0);
    s.attributes = c.bold ? A_BOLD : A_NORMAL;
  } else {
    const auto mono = monochromeStyle(attribute);
    s.attributes = (mono.reverse ? A_REVERSE : A_NORMAL) | (mono.bold ? A_BOLD : A_NORMAL);
  }
  style = s;
  return *style;
}

void CursesTerminal::drawCell(int index) {
  const auto& cell = (*wanted_)[static_cast<std::size_t>(index)];
  const auto& style = styleOf(cell.attribute);
  const char32_t glyph = colours_ >= 8 ? cell.glyph : monochromeGlyph(cell.glyph, cell.attribute);
  const wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
  cchar_t drawn;
  setcchar(&drawn, text, style.attributes, style.pair, nullptr);
  // At the bottom-right cell this reports ERR, the cursor having nowhere to go; it is drawn.
  mvadd_wch(index / screenColumns, index % screenColumns, &drawn);
}

void CursesTerminal::applyCursor() {
  const auto& c = wantedCursor_;
  const bool curses2 = c.shape == CursorShape::halfBlock && blockShape_.empty();
  const int visibility = !c.visible ? 0 : curses2 ? 2 : 1;
  if (visibility != visibility_) {
    curs_set(visibility);
    visibility_ = visibility;
  }
  leaveok(stdscr, c.visible ? FALSE : TRUE);
  if (c.visible) move(c.row - 1, c.column - 1);
}

void CursesTerminal::paint() {
  if (!wanted_) return;
  if (tooSmall()) {
    if (!noticeShown_) showNotice();
    return;
  }
  if (noticeShown_) {
    noticeShown_ = false;
    shown_.reset();
  }
  if (shown_ && *shown_ == *wanted_ && shownCursor_ == wantedCursor_) return;
  if (!shown_) erase();
  for (int i = 0; i < screenRows * screenColumns; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (!shown_ || (*shown_)[at] != (*wanted_)[at]) drawCell(i);
  }
  applyCursor();
  refresh();
  const auto& c = wantedCursor_;
  if (c.visible && !underlineShape_.empty() && shapeSent_ != c.shape) {
    writeAll(outFd_, c.shape == CursorShape::halfBlock ? blockShape_ : underlineShape_);
    shapeSent_ = c.shape;
    if (!shapeChanged_) {
      shapeChanged_ = true;
      rescue::setResetSequence(resetSequence());
    }
  }
  shown_ = wanted_;
  shownCursor_ = wantedCursor_;
}

void CursesTerminal::showNotice() {
  erase();
  if (visibility_ != 0) {
    curs_set(0);
    visibility_ = 0;
  }
  leaveok(stdscr, TRUE);
  for (const auto& line : sizeNoticePlaced(COLS, LINES))
    mvaddnwstr(line.row, line.column, line.text.c_str(), static_cast<int>(line.text.size()));
  refresh();
  noticeShown_ = true;
  shown_.reset();
}

void CursesTerminal::present(const Frame& frame) {
  if (!up_) return;
  handleWakeUps();
  wanted_ = frame.graphics ? brailleCells(*frame.graphics) : textCells(frame.text);
  wantedCursor_ = frame.cursor;
  if (frame.graphics) wantedCursor_.visible = false;
  paint();
}

void CursesTerminal::takeSizeFromTerminal() {
  winsize size{};
  if (ioctl(outFd_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row != LINES || size.ws_col != COLS) resize_term(size.ws_row, size.ws_col);
}

void CursesTerminal::handleWakeUps() {
  const auto w = rescue::takeWakeUps();
  if (w.continued)
    resume();
  else if (w.resized)
    resize();
}

void CursesTerminal::resize() {
  takeSizeFromTerminal();
  clearok(curscr, TRUE);  // the terminal may have rearranged what it showed
  shown_.reset();
  noticeShown_ = false;
  rescue::setResetSequence(resetSequence());
  paint();
}

// After a stop the shell had the terminal: its modes, perhaps its screen and another size.
// Curses is told the screen was left, so that its next refresh takes the terminal on again
// (the program's modes, the alternate screen, the cursor) and draws everything anew.
void CursesTerminal::resume() {
  endwin();
  for (int i = 0; i < modeCount_; ++i)
    tcsetattr(modes_[i].fd, TCSADRAIN, &programModes_[i]);
  shapeSent_.reset();
  resize();
  if (!wanted_) refresh();
}

void CursesTerminal::dropKeysBehindNotice() {
  if (!tooSmall() || !decoder_.hasKey()) return;
  while (decoder_.next()) {
  }
  beep();
}

void CursesTerminal::readInput() {
  char buffer[512];
  for (;;) {
    const ssize_t n = read(inFd_, buffer, sizeof buffer);
    if (n > 0) {
      decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), now());
      return;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    throw TerminalLost();  // end of input, or the terminal hung up
  }
}

void CursesTerminal::wait(std::optional<Nanoseconds> until, bool forKeys) {
  for (;;) {
    handleWakeUps();
    const auto t = now();
    if (forKeys) {
      decoder_.expire(t);
      dropKeysBehindNotice();
      if (decoder_.hasKey()) return;
    }
    if (until && t >= *until) return;
    auto wake = until;
    if (const auto due = decoder_.deadline(); forKeys && due)
      wake = wake ? std::min(*wake, *due) : *due;
    pollfd fds[2] = {{rescue::wakeFd(), POLLIN, 0}, {inFd_, POLLIN, 0}};
    const int timeout = wake ? waitMilliseconds(*wake - t) : -1;
    const int ready = poll(fds, forKeys ? 2 : 1, timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw TerminalLost();
    }
    if (forKeys && fds[1].revents != 0) {
      if (fds[1].revents & POLLNVAL) throw TerminalLost();
      readInput();
    }
  }
}

std::optional<TerminalKey> CursesTerminal::pollKey() {
  if (!up_) throw TerminalLost();
  handleWakeUps();
  if (!decoder_.hasKey()) {
    pollfd input{inFd_, POLLIN, 0};
    if (poll(&input, 1, 0) > 0) {
      if (input.revents & POLLNVAL) throw TerminalLost();
      readInput();
    }
    decoder_.expire(now());
  }
  dropKeysBehindNotice();
  return decoder_.next();
}

TerminalKey CursesTerminal::waitForKey() {
  if (!up_) throw TerminalLost();
  wait(std::nullopt, true);
  return *decoder_.next();
}

void CursesTerminal::idle(Nanoseconds duration) {
  if (!up_) throw TerminalLost();
  wait(now() + duration, true);
}

void CursesTerminal::sleepFor(Nanoseconds duration) {
  if (!up_) {
    std::this_thread::sleep_for(duration);
    return;
  }
  wait(now() + duration, false);
}

void CursesTerminal::ringBell() {
  if (up_) beep();
}

void CursesTerminal::startTone(int frequency, Nanoseconds duration) {
  if (!up_ || duration <= Nanoseconds{0}) return;
  if (!linux_) {
    beep();
    return;
  }
  // The console's bell takes a pitch and a length; the defaults are put back right after,
  // which leaves the tone already sounding alone.
  const long ms = std::clamp<long long>(duration.count() / 1'000'000, 1, 1999);
  char sequence[64];
  const int n =
      std::snprintf(sequence, sizeof sequence, "\x1b[10;%d]\x1b[11;%ld]\a\x1b[10]\x1b[11]",
                    std::clamp(frequency, 21, 32767), ms);
  writeAll(outFd_, std::string_view(sequence, static_cast<std::size_t>(n)));
}

}  // namespace

std::unique_ptr<NcursesTerminal> NcursesTerminal::open(int inputFd, int outputFd) {
  if (!isatty(inputFd) || !isatty(outputFd))
    throw BackendUnavailable("ввод или вывод программы — не терминал");
  const char* termName = std::getenv("TERM");
  if (termName == nullptr || *termName == '\0')
    throw BackendUnavailable("переменная TERM не задана");
  if (const auto problem = terminfoProblem(termName, outputFd)) throw BackendUnavailable(*problem);
  return std::make_unique<CursesTerminal>(inputFd, outputFd, termName);
}

}  // namespace korvela

/*
 * Runs NcursesTerminal on a pseudo-terminal and checks both directions: the bytes that a presented
 * page turns into, and the keys that typed bytes turn into. Most cases open the backend on a Pty,
 * present a frame, and drain the output with takeOutput, so that the next check sees only what
 * came after. What the fixture changes is TERM, which picks the terminal description and so has to
 * be set before the backend opens. The colour and glyph tables are tested without a terminal. The
 * last cases compare the terminal's modes before and after, once through giveBack and once through
 * a child ended by SIGTERM.
 */
#include "platform/ncurses/ncurses_terminal.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/cp866.h"
#include "platform/keys.h"
#include "platform/ncurses/colours.h"
#include "pty_fixture.h"
#include "support/page_text.h"

namespace korvela {
namespace {

using testing::Pty;
using testing::readUntil;

// A page is a run of byte pairs, the character code at the even offset and its attribute at the
// odd one. An attribute holds the foreground in its low four bits and the background above them,
// so 0x07 is grey on black.
ScreenPage blankPage(std::uint8_t attribute = 0x07) {
  ScreenPage page;
  for (std::size_t i = 0; i < page.size(); i += 2) {
    page[i] = ' ';
    page[i + 1] = attribute;
  }
  return page;
}

// Rows and columns count from 1: the cases use (1, 1) for the top left and (25, 80) for the bottom
// right.
void putCell(ScreenPage& page, int row, int column, std::uint8_t code, std::uint8_t attribute) {
  const auto at = testing::cellOffset(row, column);
  page[at] = code;
  page[at + 1] = attribute;
}

// Holds TERM at xterm-256color for each case and puts the runner's value back afterwards. A case
// may set or unset TERM in its body without harm to the next one.
class NcursesTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* term = std::getenv("TERM");
    // Copied into a string, since the setenv below may invalidate the pointer getenv returned.
    savedTerm_ = term ? term : "";
    hadTerm_ = term != nullptr;
    setenv("TERM", "xterm-256color", 1);
  }
  void TearDown() override {
    // A TERM that was not set has to be unset again: an empty value is not the same as none.
    if (hadTerm_)
      setenv("TERM", savedTerm_.c_str(), 1);
    else
      unsetenv("TERM");
  }
  // The slave serves as both input and output. Callers declare the Pty before the terminal, so
  // that the terminal is destroyed first, while its descriptor is still open.
  std::unique_ptr<NcursesTerminal> openOn(Pty& pty) {
    return NcursesTerminal::open(pty.slave(), pty.slave());
  }

 private:
  std::string savedTerm_;
  bool hadTerm_ = false;
};

TEST(TerminalColours, PcColoursMapToTheAnsiColoursOfTheSameName) {
  // The PC has blue in bit 0 and red in bit 2, ANSI the other way round, so the mapping swaps
  // these two bits and keeps green and the bright bit. Yellow, 14 = 1110, becomes 1011 = 11; cyan,
  // 3 = 011, becomes 110 = 6.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc)
    EXPECT_EQ(ansiColour(pc), expected[pc]) << pc;

  struct Case {
    std::uint8_t attribute;
    int colours;
    CellColours shown;
  };
  // 0x1E splits into foreground 14 and background 1, which map to 11 and 4. With only eight
  // colours 11 does not exist, so it becomes 3 and bold. In 0xF4 the top bit is dropped, leaving a
  // background of 7.
  const Case cases[] = {
      {0x1E, 256, {11, 4, false}},  // yellow on blue
      {0x4E, 256, {11, 1, false}},  // yellow on red: a background of 12 is kept as 4
      {0x17, 16, {7, 4, false}},
      {0x1E, 8, {3, 4, true}},  // eight colours: bright foregrounds are bold
      {0x08, 8, {0, 0, true}},
      {0xF4, 256, {1, 7, false}},  // the blink bit is not shown
  };
  for (const auto& c : cases) {
    const auto shown = cellColours(c.attribute, c.colours);
    EXPECT_EQ(shown.foreground, c.shown.foreground) << int(c.attribute) << " " << c.colours;
    EXPECT_EQ(shown.background, c.shown.background) << int(c.attribute) << " " << c.colours;
    EXPECT_EQ(shown.bold, c.shown.bold) << int(c.attribute) << " " << c.colours;
  }
}

TEST_F(NcursesTerminalTest, RefusesWhatIsNoTerminalTouchingNothing) {
  int fds[2];
  // A pipe has valid descriptors that are not terminals, so the refusal here does not depend on
  // TERM.
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_THROW(NcursesTerminal::open(fds[0], fds[1]), BackendUnavailable);
  close(fds[0]);
  close(fds[1]);

  Pty pty;
  setenv("TERM", "no-such-terminal-kind", 1);
  EXPECT_THROW(openOn(pty), BackendUnavailable);
  // Unlike the name before it, "dumb" is a known terminal kind, but one that cannot place the
  // cursor.
  setenv("TERM", "dumb", 1);
  EXPECT_THROW(openOn(pty), BackendUnavailable);
  unsetenv("TERM");
  EXPECT_THROW(openOn(pty), BackendUnavailable);
  // Checked once after the three refusals: none of them may have left a byte on the screen.
  EXPECT_EQ(pty.takeOutput(), "");
}

TEST_F(NcursesTerminalTest, UnchangedFrameWritesNothingAndAChangeOnlyItsCells) {
  Pty pty;
  auto term = openOn(pty);
  auto page = blankPage();
  // The first frame draws the whole screen. Its output is taken here, so that the later checks
  // measure differences alone.
  term->present(Frame{page, {}});
  EXPECT_NE(pty.takeOutput(), "");

  term->present(Frame{page, {}});
  EXPECT_EQ(pty.takeOutput(), "");

  putCell(page, 12, 40, 219, 0x07);
  term->present(Frame{page, {}});
  auto out = pty.takeOutput();
  EXPECT_NE(out.find("█"), std::string::npos) << out;
  EXPECT_LT(out.size(), 64u) << out;  // a whole screen takes thousands

  // Code 27 has a glyph of its own, the left arrow. Sent as a raw byte it would be Esc and start a
  // control sequence.
  putCell(page, 25, 1, 27, 0x07);
  term->present(Frame{page, {}});
  out = pty.takeOutput();
  EXPECT_NE(out.find("←"), std::string::npos) << out;
  EXPECT_LT(out.size(), 64u) << out;  // a whole screen takes thousands

  putCell(page, 25, 80, 0xCD, 0x07);  // the bottom-right cell, without scrolling the terminal
  term->present(Frame{page, {}});
  out = pty.takeOutput();
  EXPECT_NE(out.find("═"), std::string::npos) << out;

  // Repeating the frame after the corner was written shows that the backend's record of the screen
  // still matches the page.
  term->present(Frame{page, {}});
  EXPECT_EQ(pty.takeOutput(), "");
  term->giveBack();
}

TEST_F(NcursesTerminalTest, AttributesShowAsTerminalColours) {
  Pty pty;
  auto term = openOn(pty);
  auto page = blankPage();
  term->present(Frame{page, {}});
  pty.takeOutput();

  struct Case {
    std::uint8_t attribute;
    const char* sequence;  // as xterm-256color's setaf/setab write them
  };
  const Case cases[] = {
      {0x01, "\x1b[34m"},  // blue
      {0x04, "\x1b[31m"},  // red
      {0x0E, "\x1b[93m"},  // yellow, the bright form of brown
      {0x47, "\x1b[41m"},  // background red (12 is kept as 4)
      {0x17, "\x1b[44m"},  // background blue
  };
  // Each case changes a fresh cell of a page already shown, so the output holds that one cell and
  // the colour change it needs.
  int column = 1;
  for (const auto& c : cases) {
    putCell(page, 5, column++, 'X', c.attribute);
    term->present(Frame{page, {}});
    const auto out = pty.takeOutput();
    EXPECT_NE(out.find(c.sequence), std::string::npos)
        << int(c.attribute) << ": " << ::testing::PrintToString(out);
  }
  term->giveBack();
}

TEST_F(NcursesTerminalTest, TypedBytesArriveAsKeys) {
  Pty pty;
  auto term = openOn(pty);
  EXPECT_EQ(term->pollKey(), std::nullopt);
  // The keys arrive in one burst with nothing between them, so the decoder has to find where each
  // sequence ends. The two UTF-8 bytes of "й" must come out as the single CP866 code 0xA9, and
  // 0x7f as Backspace, 8.
  pty.type(
      "\x1b[A"
      "й"
      "\x1b[1;5D"
      "\r"
      "\x03"
      "\x7f"
      "\x1bOP"
      "\x1b[4~");
  const TerminalKey expected[] = {
      TerminalKey::extended(scan::up),
      TerminalKey::character(0xA9),
      TerminalKey::extended(scan::ctrlLeft),
      TerminalKey::character(13),
      TerminalKey::character(3),
      TerminalKey::character(8),
      TerminalKey::extended(scan::f1),
      TerminalKey::extended(scan::end),
  };
  for (auto key : expected) {
    const auto got = term->waitForKey();
    EXPECT_EQ(got, key) << int(got.code) << "/" << int(got.scan);
  }
  pty.type("\x1b");  // a lone Esc is decided once its short wait is over
  EXPECT_EQ(term->waitForKey(), TerminalKey::character(27));
  pty.type("z");
  // The pause must leave the key in place for pollKey, not consume it.
  term->idle(std::chrono::seconds(10));  // input cuts the pause short
  EXPECT_EQ(term->pollKey(), TerminalKey::character('z'));
  term->giveBack();
}

TEST_F(NcursesTerminalTest, CursorShowsWhereAndHowTheFrameSays) {
  Pty pty;
  auto term = openOn(pty);
  auto page = blankPage();
  term->present(Frame{page, {3, 7, false, CursorShape::underline}});
  EXPECT_NE(pty.takeOutput().find("\x1b[?25l"), std::string::npos);  // hidden

  // The frame's position counts from 1, as the escape sequence does, so row 3 and column 7 appear
  // unchanged in it. Shape 3 is a blinking underline.
  term->present(Frame{page, {3, 7, true, CursorShape::underline}});
  auto out = pty.takeOutput();
  EXPECT_NE(out.find("\x1b[3;7H"), std::string::npos) << ::testing::PrintToString(out);
  EXPECT_NE(out.find("\x1b[3 q"), std::string::npos) << ::testing::PrintToString(out);

  // The terminal has no half-block shape; the blinking full block, 1, stands in for it.
  term->present(Frame{page, {3, 8, true, CursorShape::halfBlock}});
  out = pty.takeOutput();
  EXPECT_NE(out.find("\x1b[1 q"), std::string::npos) << ::testing::PrintToString(out);

  term->giveBack();
  EXPECT_NE(pty.takeOutput().find("\x1b[2 q"), std::string::npos);  // the terminal's own shape
}

TEST_F(NcursesTerminalTest, BellsTonesAndSleeps) {
  Pty pty;
  auto term = openOn(pty);
  term->present(Frame{blankPage(), {}});
  pty.takeOutput();
  term->ringBell();
  EXPECT_EQ(pty.takeOutput(), "\a");
  // xterm has no sequence for pitch or length here, so a tone comes down to the plain bell.
  term->startTone(440, std::chrono::milliseconds(100));
  EXPECT_EQ(pty.takeOutput(), "\a");

  // A sleep is not cut short by a key, and leaves the key waiting.
  pty.type("k");
  const auto start = term->now();
  term->sleepFor(std::chrono::milliseconds(30));
  EXPECT_GE(term->now() - start, std::chrono::milliseconds(30));
  EXPECT_EQ(term->pollKey(), TerminalKey::character('k'));
  term->giveBack();
}

TEST_F(NcursesTerminalTest, LinuxConsoleTonesHaveTheirPitchAndLength) {
  // Replaces the value from SetUp, and has to come before openOn.
  setenv("TERM", "linux", 1);
  Pty pty;
  auto term = openOn(pty);
  term->present(Frame{blankPage(), {}});
  pty.takeOutput();
  term->startTone(440, std::chrono::milliseconds(100));
  // The first two sequences set the bell's pitch in hertz and its length in milliseconds. After
  // the bell the same two without a number bring back the defaults, so later bells do not keep
  // this tone.
  EXPECT_EQ(pty.takeOutput(), "\x1b[10;440]\x1b[11;100]\a\x1b[10]\x1b[11]");
  term->giveBack();
}

TEST(TerminalColours, WithoutColoursTheSelectedPairAndNeighbouringBarsStandApart) {
  // The result screen: the pair's numbers yellow on red, the others light cyan on magenta, the
  // bars blue and cyan on magenta; the blink bit of the backgrounds set.
  constexpr std::uint8_t pair = 0xCE;
  constexpr std::uint8_t rest = 0xDB;
  constexpr std::uint8_t blueBar = 0xD1;
  constexpr std::uint8_t cyanBar = 0xD3;
  EXPECT_TRUE(monochromeStyle(pair).reverse);
  EXPECT_FALSE(monochromeStyle(rest).reverse);
  // Both bars are full blocks on the same background and would merge without colour, so the glyph
  // itself has to differ. Other glyphs, such as the frame line below, stay as they are.
  EXPECT_NE(monochromeGlyph(U'█', blueBar), monochromeGlyph(U'█', cyanBar));
  EXPECT_EQ(monochromeGlyph(U'║', blueBar), U'║');
  // Elsewhere: the key-hint bar (blue) and the boxes (grey, green) stand out from the screens'
  // black and magenta.
  EXPECT_TRUE(monochromeStyle(0x1E).reverse && monochromeStyle(0x1E).bold);
  EXPECT_TRUE(monochromeStyle(0x70).reverse);
  EXPECT_TRUE(monochromeStyle(0x2F).reverse);
  EXPECT_FALSE(monochromeStyle(0x0E).reverse);
  EXPECT_FALSE(monochromeStyle(0x07).bold);
}

// Curses advances by each glyph's width: a glyph of any other width than one would shift the
// rest of its row.
TEST(TerminalGlyphs, EveryGlyphIsOneColumnWideUnderUtf8) {
  // The name is copied because a later setlocale call may overwrite the string it points to.
  const char* previous = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = previous ? previous : "C";
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  for (int b = 0; b < 256; ++b) {
    // Control codes are included: wcwidth gives 0 for NUL and -1 for other control characters, so
    // the table must hold printable glyphs for them too.
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(cp866Glyphs[static_cast<std::size_t>(b)])), 1) << b;
  }
  std::setlocale(LC_CTYPE, saved.c_str());
}

TEST_F(NcursesTerminalTest, ClosedTerminalEndsTheWait) {
  Pty pty;
  auto term = openOn(pty);
  // With the master closed no key can ever come, so the wait has to end with an exception.
  // giveBack is then called on a terminal that is already gone.
  pty.hangUp();
  EXPECT_THROW(term->waitForKey(), TerminalLost);
  term->giveBack();
}

TEST_F(NcursesTerminalTest, SmallTerminalShowsOnlyTheNoticeUntilResized) {
  Pty pty(20, 60);
  auto term = openOn(pty);
  auto page = blankPage();
  // This cell would fit on a 20 by 60 screen, so its absence below shows that the page is not
  // drawn cut off but left out.
  putCell(page, 1, 1, 219, 0x1E);
  term->present(Frame{page, {}});
  auto out = pty.takeOutput();
  EXPECT_NE(out.find("Увеличьте"), std::string::npos) << out;
  EXPECT_NE(out.find("80×25"), std::string::npos) << out;
  EXPECT_EQ(out.find("█"), std::string::npos) << out;
  term->present(Frame{page, {}});
  EXPECT_EQ(pty.takeOutput(), "");

  pty.resize(25, 80);
  EXPECT_EQ(term->pollKey(), std::nullopt);  // the wake-up repaints, with no new frame
  out = pty.takeOutput();
  EXPECT_NE(out.find("█"), std::string::npos) << out;

  // One row short is enough to bring the notice back, and idle notices the new size as pollKey
  // does.
  pty.resize(24, 80);
  term->idle(std::chrono::milliseconds(1));
  EXPECT_NE(pty.takeOutput().find("Увеличьте"), std::string::npos);
  term->giveBack();
}

TEST_F(NcursesTerminalTest, KeysTypedBehindTheNoticeAreDroppedWithABell) {
  Pty pty(20, 60);
  auto term = openOn(pty);
  auto page = blankPage();
  putCell(page, 1, 1, 219, 0x1E);
  term->present(Frame{page, {}});
  pty.takeOutput();

  pty.type("\x1b[D\x1b[D\x1b[20~x");  // Left, Left, F9, a character
  // Gives the typed bytes time to arrive and be dropped while the notice is still up. Resizing
  // first would let them through as keys for the page.
  term->idle(std::chrono::milliseconds(200));
  EXPECT_EQ(term->pollKey(), std::nullopt);
  EXPECT_NE(pty.takeOutput().find('\a'), std::string::npos);

  pty.resize(25, 80);
  EXPECT_EQ(term->pollKey(), std::nullopt);  // what was typed behind the notice is gone
  EXPECT_NE(pty.takeOutput().find("█"), std::string::npos);
  pty.type("y");
  EXPECT_EQ(term->waitForKey(), TerminalKey::character('y'));
  term->giveBack();
}

TEST_F(NcursesTerminalTest, NarrowNoticeIsFoldedAndTheSizeComesFromTheTerminalAlone) {
  // LINES and COLUMNS of some other terminal, left in the environment.
  setenv("LINES", "10", 1);
  // ncurses by default prefers these variables to the real window size. If they counted, the 25 by
  // 80 terminal below would pass for 10 by 20 and show the notice.
  setenv("COLUMNS", "20", 1);
  {
    Pty pty;
    auto term = openOn(pty);
    auto page = blankPage();
    putCell(page, 25, 80, 219, 0x07);
    term->present(Frame{page, {}});
    const auto out = pty.takeOutput();
    EXPECT_NE(out.find("█"), std::string::npos) << out;
    EXPECT_EQ(out.find("Увеличьте"), std::string::npos) << out;
    term->giveBack();
  }
  unsetenv("LINES");
  unsetenv("COLUMNS");

  // The notice cannot fit on one line of 14 columns, so its pieces are looked for separately; the
  // longest, "терминала до", takes 12.
  Pty pty(25, 14);
  auto term = openOn(pty);
  term->present(Frame{blankPage(), {}});
  const auto out = pty.takeOutput();
  for (const char* line : {"Увеличьте", "окно", "терминала до", "80×25"})
    EXPECT_NE(out.find(line), std::string::npos) << line << ": " << out;
  term->giveBack();
}

// Compares field by field, so that a failure names the flags that differ and padding in the
// structure does not count.
void expectSameModes(const termios& a, const termios& b) {
  EXPECT_EQ(a.c_iflag, b.c_iflag);
  EXPECT_EQ(a.c_oflag, b.c_oflag);
  EXPECT_EQ(a.c_cflag, b.c_cflag);
  EXPECT_EQ(a.c_lflag, b.c_lflag);
  EXPECT_EQ(std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc), 0);
}

TEST_F(NcursesTerminalTest, RestoreGivesTheModesBackOnceAndReplaysStandardError) {
  Pty pty;
  termios before{};
  ASSERT_EQ(tcgetattr(pty.slave(), &before), 0);
  // Keeps the runner's standard error while descriptor 2 points at the pseudo-terminal, as it
  // would for a program started from a shell.
  const int savedStderr = dup(2);
  dup2(pty.slave(), 2);

  auto term = openOn(pty);
  termios during{};
  tcgetattr(pty.slave(), &during);
  EXPECT_EQ(during.c_lflag & (ICANON | ECHO | ISIG), 0u);  // raw: Ctrl+C is a key
  auto page = blankPage();
  term->present(Frame{page, {}});
  const char note[] = "held-note";
  [[maybe_unused]] auto n = write(2, note, std::strlen(note));
  EXPECT_EQ(pty.takeOutput().find(note), std::string::npos);

  term->giveBack();
  const auto out = pty.takeOutput();
  // A second call must be harmless; the modes are read only after it.
  term->giveBack();
  // Comes before the ASSERTs below, which would leave the function and with it the runner's
  // standard error on the pseudo-terminal.
  dup2(savedStderr, 2);
  close(savedStderr);

  // This sequence leaves the alternate screen. Text written before it would vanish with that
  // screen, so the held note has to follow it.
  const auto leave = out.find("\x1b[?1049l");
  const auto replayed = out.find(note);
  ASSERT_NE(leave, std::string::npos) << out;
  ASSERT_NE(replayed, std::string::npos) << out;
  EXPECT_LT(leave, replayed);
  termios after{};
  tcgetattr(pty.slave(), &after);
  expectSameModes(before, after);
}

TEST_F(NcursesTerminalTest, KilledProgramGivesTheTerminalBack) {
  // Opened without Pty, whose reader thread would take the bytes that readUntil has to read from
  // the master here.
  int master = -1;
  int slave = -1;
  winsize size{25, 80, 0, 0};
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  termios before{};
  tcgetattr(slave, &before);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child draws one block and then waits for keys until SIGTERM ends it.
  if (child == 0) {
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    auto term = NcursesTerminal::open(0, 1);
    const char note[] = "note-while-up";
    [[maybe_unused]] auto n = write(2, note, std::strlen(note));
    auto page = blankPage();
    putCell(page, 1, 1, 219, 0x07);
    term->present(Frame{page, {}});
    for (;;)
      term->waitForKey();
  }
  std::string out;
  // The block shows that the child has the terminal, so the signal cannot come too early. The note
  // was written before the frame, so if it were not held back it would already be in the output.
  EXPECT_TRUE(readUntil(master, out, "█"));
  EXPECT_EQ(out.find("note-while-up"), std::string::npos);
  kill(child, SIGTERM);
  EXPECT_TRUE(readUntil(master, out, "note-while-up"));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The child must die of the signal itself, not exit with a code, so that its parent sees the
  // true cause.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos);
  EXPECT_LT(out.find("\x1b[?1049l"), out.find("note-while-up"));
  termios after{};
  // The parent's own slave descriptor is still open, so the modes can be read after the child has
  // gone.
  tcgetattr(slave, &after);
  expectSameModes(before, after);
  close(master);
  close(slave);
}

}  // namespace
}  // namespace korvela

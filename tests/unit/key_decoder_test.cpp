#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/decoded_keys.h"

namespace korvela {
namespace {

using std::chrono::milliseconds;
using testing::decode;
using testing::show;

constexpr TerminalKey ch(int c) {
  return TerminalKey::character(static_cast<std::uint8_t>(c));
}
constexpr TerminalKey ext(int s) {
  return TerminalKey::extended(static_cast<std::uint8_t>(s));
}

std::vector<TerminalKey> drain(KeyDecoder& d) {
  std::vector<TerminalKey> keys;
  while (const auto k = d.next())
    keys.push_back(*k);
  return keys;
}

struct Case {
  std::string_view bytes;
  std::vector<TerminalKey> keys;
};

void expectAll(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(show(decode(c.bytes)), show(c.keys))
        << "bytes: " << ::testing::PrintToString(c.bytes);
  }
}

TEST(KeyDecoder, XtermCursorEditingAndFunctionKeys) {
  expectAll({
      {"\x1b[A", {ext(scan::up)}},    {"\x1b[B", {ext(scan::down)}},
      {"\x1b[C", {ext(scan::right)}}, {"\x1b[D", {ext(scan::left)}},
      {"\x1b[H", {ext(scan::home)}},  {"\x1b[F", {ext(scan::end)}},
      {"\x1bOH", {ext(scan::home)}},  {"\x1bOF", {ext(scan::end)}},
      {"\x1bOA", {ext(scan::up)}},    {"\x1b[2~", {ext(scan::ins)}},
      {"\x1b[3~", {ext(scan::del)}},  {"\x1b[5~", {ext(scan::pgUp)}},
      {"\x1b[6~", {ext(scan::pgDn)}}, {"\x1bOP", {ext(59)}},
      {"\x1bOQ", {ext(60)}},          {"\x1bOR", {ext(61)}},
      {"\x1bOS", {ext(62)}},          {"\x1b[15~", {ext(63)}},
      {"\x1b[17~", {ext(64)}},        {"\x1b[18~", {ext(65)}},
      {"\x1b[19~", {ext(66)}},        {"\x1b[20~", {ext(67)}},
      {"\x1b[21~", {ext(68)}},        {"\x1b[23~", {ext(scan::f11)}},
      {"\x1b[24~", {ext(scan::f12)}}, {"\x1b[Z", {ext(scan::shiftTab)}},
  });
}

TEST(KeyDecoder, XtermModifierParameters) {
  expectAll({
      {"\x1b[1;5D", {ext(scan::ctrlLeft)}},
      {"\x1b[1;5C", {ext(scan::ctrlRight)}},
      {"\x1b[1;5F", {ext(scan::ctrlEnd)}},
      {"\x1b[1;5H", {ext(scan::ctrlHome)}},
      {"\x1b[1;5A", {ext(scan::ctrlUp)}},
      {"\x1b[5;5~", {ext(scan::ctrlPgUp)}},
      {"\x1b[6;5~", {ext(scan::ctrlPgDn)}},
      {"\x1b[3;5~", {ext(scan::ctrlDel)}},
      {"\x1b[1;3D", {ext(scan::altLeft)}},
      {"\x1b[1;3B", {ext(scan::altDown)}},
      {"\x1b[1;9A", {ext(scan::altUp)}},    // Meta counts as Alt
      {"\x1b[1;7D", {ext(scan::altLeft)}},  // Alt wins over Ctrl
      {"\x1b[1;2D", {ext(scan::left)}},     // Shift leaves cursor keys alone
      {"\x1b[1;2P", {ext(84)}},             // Shift+F1
      {"\x1b[1;5Q", {ext(95)}},             // Ctrl+F2
      {"\x1b[15;5~", {ext(98)}},            // Ctrl+F5
      {"\x1b[21;2~", {ext(93)}},            // Shift+F10
      {"\x1b[21;3~", {ext(113)}},           // Alt+F10
      {"\x1b[24;5~", {ext(scan::ctrlF12)}},
      {"\x1bO5P", {ext(94)}},  // older xterm: Ctrl+F1 in SS3 form
      {"\x1b[5D", {ext(scan::ctrlLeft)}},
  });
}

TEST(KeyDecoder, TmuxScreenLinuxConsoleAndRxvtForms) {
  expectAll({
      // tmux and screen
      {"\x1b[1~", {ext(scan::home)}},
      {"\x1b[4~", {ext(scan::end)}},
      // Linux console
      {"\x1b[[A", {ext(59)}},
      {"\x1b[[B", {ext(60)}},
      {"\x1b[[E", {ext(63)}},
      {"\x1b[25~", {ext(86)}},  // F13: Shift+F3
      {"\x1b[34~", {ext(93)}},  // F20: Shift+F10
      // rxvt
      {"\x1b[7~", {ext(scan::home)}},
      {"\x1b[8~", {ext(scan::end)}},
      {"\x1bOd", {ext(scan::ctrlLeft)}},
      {"\x1bOc", {ext(scan::ctrlRight)}},
      {"\x1bOa", {ext(scan::ctrlUp)}},
      {"\x1b[a", {ext(scan::up)}},
      {"\x1b[8^", {ext(scan::ctrlEnd)}},
      {"\x1b[5^", {ext(scan::ctrlPgUp)}},
      {"\x1b[2$", {ext(scan::ins)}},
      {"\x1b\x1b[D", {ext(scan::altLeft)}},
      {"\x1b\x1bOA", {ext(scan::altUp)}},
      // application keypad
      {"\x1bOM", {ch(13)}},
      {"\x1bOk", {ch('+')}},
      {"\x1bOp\x1bOy", {ch('0'), ch('9')}},
  });
}

TEST(KeyDecoder, ControlBytesAndCharacters) {
  expectAll({
      {"a Z~", {ch('a'), ch(' '), ch('Z'), ch('~')}},
      {"\x7f", {ch(8)}},
      {"\x08", {ch(8)}},
      {"\r", {ch(13)}},
      {"\n", {ch(10)}},
      {"\t", {ch(9)}},
      {std::string_view("\0", 1), {ext(3)}},
      {"\x03\x1a", {ch(3), ch(26)}},  // Ctrl+C and Ctrl+Z are keys, not signals
      {"ab\x1b[Ac", {ch('a'), ch('b'), ext(scan::up), ch('c')}},
  });
}

TEST(KeyDecoder, Utf8ArrivesAsCp866AndTheRestIsDropped) {
  expectAll({
      {"й", {ch(0xA9)}},
      {"Ая", {ch(0x80), ch(0xEF)}},
      {"Ёё", {ch(0xF0), ch(0xF1)}},
      {"№", {ch(0xFC)}},
      {"€x", {ch('x')}},  // no CP866 code
      {"😀x", {ch('x')}},  // four bytes, no CP866 code
      {"\u2190", {}},     // the arrow glyph stands for a control code
      {"\xff\xfe"
       "x",
       {ch('x')}},  // no UTF-8 at all
      {"\xc0\xaf"
       "x",
       {ch('x')}},  // overlong
      {"\xed\xa0\x80"
       "x",
       {ch('x')}},  // surrogate
      {"\xd0"
       "x",
       {ch('x')}},  // cut short
      {"\xe2\x94"
       "\xd0\x90",
       {ch(0x80)}},
      {"\x80\xbf"
       "x",
       {ch('x')}},  // stray continuation bytes
  });
}

TEST(KeyDecoder, AltCombinationsByPhysicalKey) {
  expectAll({
      {"\x1bq", {ext(16)}},
      {"\x1bp", {ext(25)}},
      {"\x1b[", {ext(26)}},
      {"\x1b"
       "a",
       {ext(30)}},
      {"\x1bl", {ext(38)}},
      {"\x1bz", {ext(44)}},
      {"\x1bm", {ext(50)}},
      {"\x1bQ", {ext(16)}},
      {"\x1b"
       "1",
       {ext(120)}},
      {"\x1b"
       "9",
       {ext(128)}},
      {"\x1b"
       "0",
       {ext(129)}},
      {"\x1b-", {ext(130)}},
      {"\x1b=", {ext(131)}},
      {"\x1b!", {ext(120)}},
      {"\x1b\x7f", {ext(14)}},
      {"\x1b\r", {ext(28)}},
      {"\x1bй", {ext(16)}},
      {"\x1bЯ", {ext(44)}},
      {"\x1bж", {ext(39)}},
      {"\x1b\x03", {ch(27), ch(3)}},  // Esc then a control key
  });
  for (auto k : decode("\x1bq\x1b"
                       "a\x1bz\x1b"
                       "1")) {
    EXPECT_TRUE(isAltScanCode(k.scan)) << int(k.scan);
  }
}

TEST(KeyDecoder, UnknownAndBrokenSequencesAreConsumedWhole) {
  expectAll({
      {"\x1b[200~x", {ch('x')}},
      {"\x1b[?1;2cx", {ch('x')}},
      {"\x1b[<0;10;5Mx", {ch('x')}},
      {"\x1b[1;5:3Dx", {ch('x')}},
      {"\x1b[99~x", {ch('x')}},
      {"\x1b[ qx", {ch('x')}},
      {"\x1b[1;2;3;4;5Ax", {ch('x')}},
      {"\x1bOzx", {ch('x')}},
      {"\x1b[[Zx", {ch('x')}},
      {"\x1b[" + std::string(40, '1') + "Ax", {ch('x')}},
      {"\x1b[1;5\r", {ch(13)}},  // cut off by a control byte
      {"\x1b[1;5\x1b[B", {ext(scan::down)}},
      {"\x1bO\x1b[B", {ext(24), ext(scan::down)}},
      // mouse reports, OSC and DCS strings
      {"\x1b[M !!x", {ch('x')}},
      {"\x1b[M\xff\x1b\x80x", {ch('x')}},
      {"\x1b]0;title\ax", {ch('x')}},
      {"\x1b]0;заголовок\ax", {ch('x')}},
      {"\x1b]11;rgb:ffff/ffff/ffff\x1b\\x", {ch('x')}},
      {"\x1bP1$r0m\x1b\\x", {ch('x')}},
      {"\x1b]", {ext(27)}},  // bare: Alt+] and Alt+P
      {"\x1bP", {ext(25)}},
      // Broken off by a key no terminal puts there: Alt with ] or P, then typing.
      {"\x1b]0;t\r", {ext(27), ch('0'), ch(';'), ch('t'), ch(13)}},
      {"\x1bP4\x1b[A", {ext(25), ch('4'), ext(scan::up)}},
      {"\x1b]" + std::string(70, '7') + "\r", {ch(13)}},  // too long to be typing
  });
}

TEST(KeyDecoder, EscIsDecidedByArrivalTimes) {
  const Nanoseconds t0 = milliseconds(1000);
  const auto delay = defaultEscDelay;
  {
    KeyDecoder d;
    d.feed("\x1b", t0);
    EXPECT_FALSE(d.next());
    ASSERT_EQ(d.deadline(), t0 + delay);
    d.expire(t0 + delay - Nanoseconds{1});
    EXPECT_FALSE(d.next());
    d.expire(t0 + delay);
    EXPECT_EQ(d.next(), ch(27));
    EXPECT_FALSE(d.deadline());
  }
  {
    KeyDecoder d;  // the next byte within the delay makes an Alt combination
    d.feed("\x1b", t0);
    d.feed("x", t0 + delay - milliseconds(1));
    EXPECT_EQ(show(drain(d)), show({ext(45)}));
  }
  {
    KeyDecoder d;  // after the delay it is Esc, then the character
    d.feed("\x1b", t0);
    d.feed("x", t0 + delay);
    EXPECT_EQ(show(drain(d)), show({ch(27), ch('x')}));
  }
  {
    KeyDecoder d;  // a sequence split over two reads
    d.feed("\x1b[1;", t0);
    EXPECT_FALSE(d.next());
    d.feed("5D", t0 + milliseconds(5));
    EXPECT_EQ(show(drain(d)), show({ext(scan::ctrlLeft)}));
  }
  {
    KeyDecoder d;  // each byte of a late sequence restarts the wait
    d.feed("\x1b", t0);
    d.feed("[", t0 + delay - milliseconds(1));
    ASSERT_EQ(d.deadline(), t0 + delay - milliseconds(1) + delay);
    d.feed("A", t0 + 2 * delay - milliseconds(2));
    EXPECT_EQ(show(drain(d)), show({ext(scan::up)}));
  }
  {
    KeyDecoder d;  // two Escs in one read
    d.feed("\x1b\x1b", t0);
    d.expire(t0 + delay);
    EXPECT_EQ(show(drain(d)), show({ch(27), ch(27)}));
  }
  {
    KeyDecoder d;  // Esc pressed twice, apart
    d.feed("\x1b", t0);
    d.feed("\x1b", t0 + 2 * delay);
    EXPECT_EQ(show(drain(d)), show({ch(27)}));
    d.expire(t0 + 3 * delay);
    EXPECT_EQ(show(drain(d)), show({ch(27)}));
  }
  {
    KeyDecoder d;  // a character cut between reads waits for its rest, whenever it comes
    d.feed("\xd0", t0);
    EXPECT_FALSE(d.deadline());
    d.feed("\xb9", t0 + std::chrono::seconds(5));
    EXPECT_EQ(show(drain(d)), show({ch(0xA9)}));
  }
}

TEST(KeyDecoder, TheEscDelayComesFromEscdelayInMilliseconds) {
  struct DelayCase {
    const char* value;
    Nanoseconds delay;
  };
  const DelayCase cases[] = {
      {nullptr, defaultEscDelay},
      {"", defaultEscDelay},
      {"250", milliseconds(250)},
      {"0", Nanoseconds{0}},
      {"abc", defaultEscDelay},
      {"12x", defaultEscDelay},
      {"-5", defaultEscDelay},
      {" 50", defaultEscDelay},
      {"1000", milliseconds(1000)},
      // Beyond a second Esc would seem dead and swallow the next key: the default instead.
      {"1001", defaultEscDelay},
      {"5000", defaultEscDelay},
      {"99999999999", defaultEscDelay},
      {"0001000", milliseconds(1000)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(escDelayFrom(c.value), c.delay) << (c.value ? c.value : "unset");
  EXPECT_GE(defaultEscDelay, milliseconds(50));
  EXPECT_LE(defaultEscDelay, milliseconds(150));

  KeyDecoder d(milliseconds(400));  // a split that the default would part is one key here
  d.feed("\x1b", Nanoseconds{0});
  EXPECT_EQ(d.deadline(), milliseconds(400));
  d.feed("[D", milliseconds(300));
  EXPECT_EQ(show(drain(d)), show({ext(scan::left)}));
}

// The rest of a sequence that comes after its Esc was decided is dropped; bytes that form no
// sequence after all are typed.
TEST(KeyDecoder, TheLateRestOfADecidedSequenceIsDropped) {
  const auto late = defaultEscDelay + milliseconds(300);
  const auto tooLate = defaultEscDelay + orphanWindow;
  struct LateCase {
    std::string_view first;
    Nanoseconds pause;
    std::string_view rest;
    std::vector<TerminalKey> keys;
  };
  const LateCase cases[] = {
      {"\x1b", defaultEscDelay / 5, "[D", {ext(scan::left)}},
      {"\x1b", late, "[D", {ch(27)}},
      {"\x1b", late, "[1;5D", {ch(27)}},
      {"\x1b", late, "OP", {ch(27)}},
      {"\x1b", late, "[[A", {ch(27)}},
      {"\x1b\x1b", late, "[D", {ch(27), ch(27)}},
      {"\x1b[", late, "D", {ext(26)}},  // what had come was Alt+[
      {"\x1b[1;", late, "5D", {}},
      {"\x1b[15", late, "~x", {ch('x')}},
      {"\x1bO", late, "P", {ext(24)}},
      {"\x1b[M", late, " !!x", {ch('x')}},
      {"\x1b", late, "[M !!x", {ch(27), ch('x')}},
      {"\x1b", late, "]11;rgb:0000/0000/0000\a", {ch(27)}},
      {"\x1b]11;rgb:", late, "0000/0000/0000\x1b\\x", {ch('x')}},
      {"\x1b", late, "P1$r0m\x1b\\", {ch(27)}},
      // No sequence after all: typed as it came.
      {"\x1b", late, "x", {ch(27), ch('x')}},
      {"\x1b", late, "[25\r", {ch(27), ch('['), ch('2'), ch('5'), ch(13)}},
      {"\x1b[", late, "25\r", {ext(26), ch('2'), ch('5'), ch(13)}},
      {"\x1b", late, "[1\x1b[B", {ch(27), ch('['), ch('1'), ext(scan::down)}},
      {"\x1b", late, "]0;й\r", {ch(27), ch(']'), ch('0'), ch(';'), ch(0xA9), ch(13)}},
      {"\x1b", late, "]0;t\x1b[A", {ch(27), ch(']'), ch('0'), ch(';'), ch('t'), ext(scan::up)}},
      {"\x1b", late, "[", {ch(27), ch('[')}},  // and then nothing more
      {"\x1b", tooLate, "[D", {ch(27), ch('['), ch('D')}},
  };
  for (const auto& c : cases) {
    KeyDecoder d;
    const Nanoseconds t0 = milliseconds(1000);
    d.feed(c.first, t0);
    d.feed(c.rest, t0 + c.pause);
    d.expire(t0 + c.pause + std::chrono::seconds(5));
    EXPECT_FALSE(d.deadline());
    EXPECT_EQ(show(drain(d)), show(c.keys))
        << ::testing::PrintToString(c.first) << " then " << ::testing::PrintToString(c.rest);
  }

  KeyDecoder d;  // a rest too long for any sequence is typed
  d.feed("\x1b", Nanoseconds{0});
  d.feed("]" + std::string(100, '7') + "\a", late);
  const auto keys = drain(d);
  ASSERT_EQ(keys.size(), 103u);
  EXPECT_EQ(keys[1], ch(']'));
  EXPECT_EQ(keys[101], ch('7'));
  EXPECT_EQ(keys[102], ch(7));
}

TEST(KeyDecoder, AFloodOfInputKeepsABoundedQueue) {
  KeyDecoder d;
  d.feed(std::string(5000, 'a'), Nanoseconds{0});
  EXPECT_EQ(drain(d).size(), KeyDecoder::maxQueued);
  d.feed("b", Nanoseconds{1});
  EXPECT_EQ(show(drain(d)), show({ch('b')}));
}

TEST(KeyDecoder, GarbageNeverCrashesOrSticks) {
  std::mt19937 random(12345);
  // Bytes that make sequences likely, and any byte at all.
  const std::string_view alphabet = "\x1b\x1b\x1b[[O;0123456789~ABCDHFPZadq^$@\xd0\xb9\x80\xff";
  KeyDecoder d;
  Nanoseconds t{0};
  for (int round = 0; round < 20000; ++round) {
    std::string chunk;
    const int n = static_cast<int>(random() % 12);
    for (int i = 0; i < n; ++i) {
      chunk +=
          random() % 2 ? alphabet[random() % alphabet.size()] : static_cast<char>(random() % 256);
    }
    t += Nanoseconds{static_cast<long long>(random() % 40'000'000)};
    d.feed(chunk, t);
    if (const auto due = d.deadline()) {
      ASSERT_GT(*due, t);
      d.expire(*due);  // once due, every unfinished sequence is decided
      ASSERT_FALSE(d.deadline());
    }
    for (auto k = d.next(); k; k = d.next()) {
      // An extended key always has a scan code; a character key is never code 0.
      ASSERT_TRUE(k->isExtended() ? k->scan != 0 : k->code != 0);
    }
  }
}

}  // namespace
}  // namespace korvela

// The keys of the random-key soak: everything the keyboard can deliver, and a choice among them
// weighted by the screen that is up, so that a run reaches every screen and accessory.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "modelling/plan.h"
#include "platform/keys.h"
#include "platform/terminal.h"
#include "support/soak_screens.h"

namespace korvela::testing {

// The characters 1-255 but 127 (the Delete byte arrives as Backspace), and every extended key
// the terminal's key decoder produces: Ctrl+@, Alt+letters, digits and punctuation, Alt+
// Backspace/Enter/Tab, Shift+Tab, F1-F12 plain and with Shift, Ctrl and Alt, the cursor and
// editing keys plain and with Ctrl and Alt.
inline std::vector<TerminalKey> everyKey() {
  std::vector<TerminalKey> keys;
  for (int c = 1; c <= 255; ++c)
    if (c != 127) keys.push_back(TerminalKey::character(static_cast<std::uint8_t>(c)));
  const auto range = [&keys](int from, int to) {
    for (int s = from; s <= to; ++s)
      keys.push_back(TerminalKey::extended(static_cast<std::uint8_t>(s)));
  };
  range(3, 3);
  range(14, 28);
  range(30, 41);
  range(43, 53);
  range(scan::f1, scan::f10);
  range(scan::home, scan::pgUp);
  range(scan::left, scan::left);
  range(scan::right, scan::right);
  range(scan::end, scan::del);
  range(scan::shiftF1, scan::altF1 + 9);
  range(scan::ctrlLeft, scan::ctrlUp);
  range(scan::ctrlDown, scan::ctrlDel);
  range(scan::altHome, scan::altPgUp);
  range(scan::altLeft, scan::altLeft);
  range(scan::altRight, scan::altRight);
  range(scan::altEnd, scan::altDel);
  range(165, 165);
  return keys;
}

struct SoakStep {
  TerminalKey key;
  Nanoseconds after{0};
};

class SoakKeys {
 public:
  explicit SoakKeys(std::uint64_t seed) : random_(seed) {}

  // While set, the keys head for the end of the program: back through the questions to F10 at
  // the first one.
  void headForTheEnd(bool on) { homeward_ = on; }

  // The next key for the screen that is up.
  SoakStep next(Screen screen) {
    if (homeward_ && planned_.empty()) {
      switch (screen) {
        case Screen::hours:
        case Screen::dripCount:
        case Screen::volume:
          return {ext(scan::f10)};
        case Screen::result:
        case Screen::bedside:
        case Screen::help:
        case Screen::calculator:
          return {ch(keyEsc)};
        case Screen::bedsideStart:
        case Screen::bedsideReading:
          return {ext(scan::f10)};
        default:
          break;
      }
    }
    if (screen != planFor_) planned_.clear();
    if (planned_.empty()) {
      planFor_ = screen;
      choose(screen);
    }
    auto step = planned_.front();
    planned_.pop_front();
    return step;
  }

 private:
  using Key = TerminalKey;
  static Key ch(char c) { return Key::character(static_cast<std::uint8_t>(c)); }
  static Key ext(std::uint8_t s) { return Key::extended(s); }

  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
  Key anyKey() { return all_[static_cast<std::size_t>(below(static_cast<int>(all_.size())))]; }
  Key oneOf(std::initializer_list<Key> keys) {
    return keys.begin()[below(static_cast<int>(keys.size()))];
  }
  Nanoseconds upTo(std::chrono::milliseconds limit) {
    return std::chrono::microseconds(below(static_cast<int>(limit.count()) * 1000 + 1));
  }

  void plan(Key key, Nanoseconds after = Nanoseconds{0}) { planned_.push_back({key, after}); }
  void planText(const std::string& text) {
    for (char c : text)
      plan(ch(c));
  }
  // A line cleared with Esc, then typed and ended with Enter.
  void planAnswer(const std::string& text) {
    plan(ch(keyEsc));
    planText(text);
    plan(ch(keyEnter));
  }
  std::string number(int lowest, int highest) {
    return std::to_string(lowest + below(highest - lowest + 1));
  }

  void choose(Screen screen) {
    switch (screen) {
      case Screen::hours:
      case Screen::dripCount:
      case Screen::volume:
        chooseAtQuestion(screen);
        break;
      case Screen::result:
        chooseAtResult();
        break;
      case Screen::bedside:
        chooseInBedside();
        break;
      case Screen::bedsideStart:
        chooseAtBedsideStart();
        break;
      case Screen::bedsideReading:
        chooseAtBedsideReading();
        break;
      case Screen::help:
        chooseInHelp();
        break;
      case Screen::calculator:
        chooseInCalculator();
        break;
      case Screen::blanker:
        // The stars move for a while; F3 calls the calculator over them.
        plan(chance(0.1) ? ext(scan::f3) : anyKey(), upTo(std::chrono::milliseconds(2000)));
        break;
      case Screen::farewell:
        // Keys while the flourish is drawn are dropped; one after it ends the program.
        plan(anyKey(), upTo(std::chrono::milliseconds(1500)));
        break;
      default:
        plan(anyKey(), chance(0.1) ? upTo(std::chrono::milliseconds(300)) : Nanoseconds{0});
        break;
    }
  }

  std::string validAnswer(Screen screen) {
    switch (screen) {
      case Screen::hours:
        return chance(0.2) ? number(1, 36) + "." + number(0, 9) : number(1, 36);
      case Screen::dripCount:
        return number(2, 12);
      default:
        return chance(0.3) ? number(10, 9999) + "." + number(0, 9) : number(10, 2000);
    }
  }
  std::string invalidAnswer() {
    static const char* const texts[] = {
        "",      "0",      "37",  "1",       "13",
        "9",     "10000",  "-5",  "1e",      "1E3",
        "&H20",  "&O17",   "abc", "  ",      "99999999999999999999999999999999999999999",
        "1D400", "3.4E38", ".",   "9999.95", "36.99",
        "12.9"};
    return texts[below(static_cast<int>(std::size(texts)))];
  }

  void chooseAtQuestion(Screen screen) {
    // F10 goes back a question, at the volumes now and then back through all of them, and at
    // the hours question ends the program.
    const double back = screen == Screen::hours ? 0.12 : screen == Screen::dripCount ? 0.3 : 0.06;
    if (chance(back)) {
      for (int i = 0, n = screen == Screen::volume && chance(0.7) ? maxDrips : 1; i < n; ++i)
        plan(ext(scan::f10));
      return;
    }
    const int roll = below(1000);
    if (roll < 600) {
      planAnswer(validAnswer(screen));
    } else if (roll < 700) {
      planAnswer(invalidAnswer());
    } else if (roll < 740) {
      plan(ext(scan::f1));
    } else if (roll < 770) {
      plan(ext(scan::f2));
    } else if (roll < 800) {
      plan(ext(scan::f3));
    } else if (roll < 840) {
      // An answer with a function key or a marker after it: not a command.
      plan(ch(keyEsc));
      planText(number(1, 30));
      plan(oneOf({ext(scan::f1), ext(scan::f10), ch(markerF1), ch(markerF10)}));
      plan(ch(keyEnter));
    } else if (roll < 900) {
      // Editing: a run of editing and cursor keys amid characters.
      for (int i = 0, n = 1 + below(40); i < n; ++i)
        plan(oneOf({ext(scan::left), ext(scan::right), ext(scan::home), ext(scan::end),
                    ext(scan::ins), ext(scan::del), ext(scan::ctrlLeft), ext(scan::ctrlRight),
                    ext(scan::ctrlEnd), ch(keyBackspace), ch(keyTab), ch(' '),
                    ch(static_cast<char>('0' + below(10))), ch(static_cast<char>(0xA0 + below(16))),
                    anyKey()}));
    } else {
      plan(anyKey());
    }
  }

  void chooseAtResult() {
    const int roll = below(1000);
    if (roll < 560) {
      // Minutes across the boundary, now and then in a run long enough to drain a drip.
      const Key key = chance(0.5) ? ext(scan::left) : ext(scan::right);
      const int run = chance(0.01) ? 100 + below(2100) : 1 + below(20);
      for (int i = 0; i < run; ++i)
        plan(key);
    } else if (roll < 700) {
      plan(oneOf({ext(scan::up), ext(scan::down), ext(scan::home), ext(scan::end), ext(scan::pgUp),
                  ext(scan::pgDn)}));
    } else if (roll < 720) {
      plan(ext(scan::f1));
    } else if (roll < 735) {
      plan(ext(scan::f2));
    } else if (roll < 755) {
      plan(ext(scan::f3));
    } else if (roll < 775) {
      plan(ext(scan::f9));
    } else if (roll < 795) {
      plan(ext(bedsideKey));
    } else if (roll < 870) {
      plan(chance(0.5) ? ext(scan::f10) : ch(keyEsc));
    } else {
      plan(anyKey());
    }
  }

  static constexpr std::uint8_t bedsideKey = scan::f5, startKey = scan::f4, factorKey = scan::f6;
  static constexpr std::uint8_t readingKey = scan::f7, wayKey = scan::f8;

  void chooseInBedside() {
    const int roll = below(100);
    if (roll < 20)
      plan(ext(startKey));
    else if (roll < 40)
      plan(ext(factorKey));
    else if (roll < 45)
      plan(ext(scan::f9));
    else if (roll < 52)
      plan(ext(scan::f1));
    else if (roll < 56)
      plan(ext(scan::f2));
    else if (roll < 60)
      plan(ext(scan::f3));
    else if (roll < 80)
      plan(chance(0.5) ? ext(scan::f10) : ch(keyEsc));
    else if (roll < 83)
      plan(ext(readingKey));
    else if (roll < 85)
      plan(ext(wayKey));
    else
      plan(anyKey());
  }

  void chooseAtBedsideStart() {
    const int roll = below(100);
    // Wrong answers often enough that every run sees the message over the panel.
    if (roll < 40)
      planAnswer(number(0, 23) + ":" + std::to_string(below(6)) + std::to_string(below(10)));
    else if (roll < 70) {
      static const char* const texts[] = {"24:00", "8:5", "", "abc", "8:60", " 7:30", "12:345"};
      planAnswer(texts[below(static_cast<int>(std::size(texts)))]);
    } else if (roll < 80)
      plan(ext(scan::f10));
    else if (roll < 90)
      plan(oneOf({ext(scan::f1), ext(scan::f2), ext(scan::f3)}));
    else
      plan(anyKey());
  }

  // Esc leaves these questions, so an answer is typed on the empty line as it comes.
  void chooseAtBedsideReading() {
    const int roll = below(100);
    if (roll < 60) {
      static const char* const texts[] = {"",         "",         "1",     "2",   "0",
                                          "13",       "100",      "250.5", "0.0", "11:00",
                                          "07:30 +1", "23:59 +3", "5:00",  "x",   "600"};
      planText(texts[below(static_cast<int>(std::size(texts)))]);
      plan(ch(keyEnter));
    } else if (roll < 75) {
      plan(chance(0.5) ? ext(scan::f10) : ch(keyEsc));
    } else if (roll < 85) {
      plan(oneOf({ext(scan::f1), ext(scan::f2), ext(scan::f3)}));
    } else {
      plan(anyKey());
    }
  }

  void chooseInHelp() {
    const int roll = below(100);
    if (roll < 55)
      plan(oneOf({ext(scan::up), ext(scan::down), ext(scan::home), ext(scan::end), ext(scan::pgUp),
                  ext(scan::pgDn)}));
    else if (roll < 65)
      plan(chance(0.5) ? ext(scan::f10) : ch(keyEsc));
    else if (roll < 70)
      plan(ext(scan::f2));
    else if (roll < 75)
      plan(ext(scan::f3));
    else
      plan(anyKey());
  }

  void chooseInCalculator() {
    const int roll = below(100);
    if (roll < 45)
      plan(ch(static_cast<char>('0' + below(10))));
    else if (roll < 62)
      plan(oneOf({ch('+'), ch('-'), ch('*'), ch('/')}));
    else if (roll < 67)
      plan(ch('.'));
    else if (roll < 77)
      plan(ch(keyEnter));
    else if (roll < 88)
      plan(ch(keyEsc));
    else
      plan(anyKey());
  }

  std::mt19937_64 random_;
  std::vector<Key> all_ = everyKey();
  std::deque<SoakStep> planned_;
  Screen planFor_ = Screen::unknown;
  bool homeward_ = false;
};

}  // namespace korvela::testing

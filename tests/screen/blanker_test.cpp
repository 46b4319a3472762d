#include "accessories/blanker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/scripted_console.h"

namespace korvela {
namespace {

using namespace std::chrono_literals;

// One star moves per step of 50 poll cycles.
constexpr Nanoseconds step = 50 * pollCycle;
// A key that arrives so that the blanker reads it in its `n`th step (the first is 1).
constexpr Nanoseconds inStep(int n) {
  return (n - 1) * step + step / 2;
}

// The field the blanker should show, worked out here on its own from the random rule, the
// placement order and the drawing of a star.
class StarField {
 public:
  using Cell = std::pair<int, int>;

  explicit StarField(float seconds) {
    const double value = seconds;
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const auto words = static_cast<std::uint32_t>(((bits >> 48) ^ (bits >> 32)) & 0xFFFF);
    x_ = (327680 & 0xFF) | (words << 8);
    for (int r = 1; r <= screenRows; ++r)
      for (int c = 1; c <= screenColumns; ++c)
        set({r, c}, ' ', 0x01);  // the cleared screen: blue on black
    for (auto& star : stars_)
      place(star);
  }
  void move(int times = 1) {
    for (int i = 0; i < times; ++i) {
      auto& star = stars_[next_];
      set(star, ' ', 0x00);
      place(star);
      next_ = (next_ + 1) % stars_.size();
    }
  }
  const ScreenPage& page() const { return page_; }
  const std::vector<Cell>& placements() const { return placements_; }
  std::set<Cell> cells() const { return {stars_.begin(), stars_.end()}; }

 private:
  float draw() {
    x_ = static_cast<std::uint32_t>((std::uint64_t{x_} * 16598013u + 12820163u) % (1u << 24));
    return static_cast<float>(x_) / 16777216.0f;
  }
  int scaled(float range) { return static_cast<int>(std::floor(draw() * range)); }
  void place(Cell& star) {
    star.first = 1 + scaled(25.0f);
    star.second = 1 + scaled(80.0f);
    set(star, '*', static_cast<std::uint8_t>(9 + scaled(7.0f)));
    placements_.push_back(star);
  }
  void set(Cell cell, std::uint8_t code, std::uint8_t attribute) {
    const auto at = testing::cellOffset(cell.first, cell.second);
    page_[at] = code;
    page_[at + 1] = attribute;
  }

  std::uint32_t x_;
  std::array<Cell, 50> stars_{};
  std::size_t next_ = 0;
  ScreenPage page_{};
  std::vector<Cell> placements_;
};

// The number of moves after the fill that gives the page, if any up to `most`.
std::optional<int> movesShown(float seconds, const ScreenPage& shown, int most) {
  StarField field(seconds);
  for (int n = 0; n <= most; ++n, field.move())
    if (testing::firstDifference(shown, field.page()).empty()) return n;
  return std::nullopt;
}

class Blanker : public testing::ScriptedConsole {
 protected:
  // 09:00:02.07: the third star of the fill lands in the bottom right cell.
  static constexpr Nanoseconds cornerTime = 9h + 2075ms;
  static constexpr float cornerSeconds = 32402.07f;

  bool run() {
    return runUntilScriptEnds([] { blankScreen(); });
  }
};

TEST_F(Blanker, FiftyStarsInTheirColoursOnBlackAtRandomPlaces) {
  struct Case {
    Nanoseconds timeOfDay;
    float seconds;
  };
  const Case cases[] = {
      {12h, 43200.0f}, {14h + 33min + 7890ms, 52387.89f}, {cornerTime, cornerSeconds}};
  for (const auto& c : cases) {
    ScriptedTerminal t;
    resetConsole();
    attachTerminal(t);
    t.setTimeOfDay(c.timeOfDay);
    t.character(keyEsc);  // read in the first step, after one star has moved
    blankScreen();
    StarField field(c.seconds);
    field.move();
    EXPECT_EQ(testing::firstDifference(screenPage(0), field.page()), "") << c.seconds;
    if (c.seconds == cornerSeconds) {
      EXPECT_EQ(cellCode(25, 80), '*') << "the corner star";
    }

    int stars = 0;
    for (int r = 1; r <= screenRows; ++r) {
      for (int col = 1; col <= screenColumns; ++col) {
        const int attribute = testing::attributeAt(r, col);
        EXPECT_EQ(attribute & 0xF0, 0) << "black background at " << r << "," << col;
        if (cellCode(r, col) == ' ') continue;
        EXPECT_EQ(cellCode(r, col), '*');
        EXPECT_GE(attribute, 9);
        EXPECT_LE(attribute, 15);
        ++stars;
      }
    }
    // Fewer than 50 only where stars share a cell.
    EXPECT_EQ(stars, static_cast<int>(field.cells().size())) << c.seconds;
    EXPECT_GE(stars, 45);
  }
  attachTerminal(term);
}

TEST_F(Blanker, AStarInTheLastRowOrColumnScrollsNothing) {
  // The bottom right cell is taken in the fill (the first test shows it there), and over two
  // thousand moves stars come and go in row 25 and column 80 many times; any scroll would shift
  // the field away from its model.
  StarField field(cornerSeconds);
  ASSERT_EQ(field.placements()[2], StarField::Cell(25, 80));
  const int moves = 2000;
  field.move(moves);
  const auto& placed = field.placements();
  const auto count = [&](auto pred) { return std::count_if(placed.begin(), placed.end(), pred); };
  ASSERT_GT(count([](auto p) { return p.first == 25 && p.second < 80; }), 20);
  ASSERT_GT(count([](auto p) { return p.second == 80 && p.first < 25; }), 10);

  term.setTimeOfDay(cornerTime);
  term.press(TerminalKey::character(' '), inStep(moves));
  ASSERT_TRUE(run());
  EXPECT_EQ(testing::firstDifference(screenPage(0), field.page()), "");
}

TEST_F(Blanker, TheFirstKeyOtherThanF3EndsItAndIsUsedUp) {
  const std::string bareF2{markerF2};
  const std::string lineF2{markerF2, keyEnter};
  struct Case {
    const char* name;
    TerminalKey key;
    std::string f2Binding;
    bool ends;
    std::string pendingAfter;
  };
  const Case cases[] = {
      {"Esc", TerminalKey::character(keyEsc), "", true, ""},
      {"Enter", TerminalKey::character(keyEnter), "", true, ""},
      {"a letter", TerminalKey::character('a'), "", true, ""},
      {"an arrow", TerminalKey::extended(scan::left), "", true, ""},
      {"F2 unbound", TerminalKey::extended(scan::f2), "", true, ""},
      {"F2 as its marker", TerminalKey::extended(scan::f2), bareF2, true, ""},
      {"F2 as marker and Enter", TerminalKey::extended(scan::f2), lineF2, true, "\r"},
      {"F3", TerminalKey::extended(scan::f3), "", false, ""},
      {"F3's marker typed", TerminalKey::character(markerF3), "", true, ""},
  };
  for (const auto& c : cases) {
    ScriptedTerminal t;
    resetConsole();
    attachTerminal(t);
    t.setIdleLimit(2s);
    bindFunctionKey(2, c.f2Binding);
    bindFunctionKey(3, std::string{markerF3, keyEnter});  // the blanker binds F3 afresh
    lastKey = "q";
    t.press(c.key, inStep(3));
    bool returned = false;
    try {
      blankScreen();
      returned = true;
    } catch (const ScriptExhausted&) {
    }
    EXPECT_EQ(returned, c.ends) << c.name;
    EXPECT_EQ(t.keysLeft(), 0u) << c.name;
    EXPECT_EQ(lastKey, "q") << c.name;
    if (!c.ends) continue;
    StarField field(43200.0f);
    field.move(3);
    EXPECT_EQ(testing::firstDifference(screenPage(0), field.page()), "") << c.name;
    EXPECT_EQ(readKeyNow(), c.pendingAfter) << c.name;
    EXPECT_EQ(readKeyNow(), "") << c.name;
  }
  attachTerminal(term);
}

TEST_F(Blanker, F3OpensTheCalculatorOverTheStarsAndComesBackToThem) {
  // F3 in the second step; Esc closes the calculator; a key later ends the blanker.
  term.press(TerminalKey::extended(scan::f3), inStep(2));
  term.press(TerminalKey::character(keyEsc), 1s);
  term.press(TerminalKey::character('x'), 1s);
  ASSERT_TRUE(run());
  StarField atF3(43200.0f);
  atF3.move(2);
  EXPECT_EQ(testing::firstDifference(screenPage(4), atF3.page()), "")
      << "the stars saved around the calculator";
  const auto moves = movesShown(43200.0f, screenPage(0), 100);
  ASSERT_TRUE(moves.has_value()) << "the stars are back exactly, nothing of the calculator left";
  EXPECT_GT(*moves, 2) << "and they went on moving";
}

}  // namespace
}  // namespace korvela

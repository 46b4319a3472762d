/*
 * Checks the closing picture from two sides: the table of points it is drawn from, and what the
 * terminal shows once it is drawn. The tests map the points to pixels themselves, draw their own
 * copy through drawLine and compare it pixel for pixel with the last frame of the scripted
 * terminal. That copy goes onto the console's own graphics surface, so it must not come between a
 * run and the reading of its results. The last test plays several key scripts to show that keys
 * pressed during the drawing do not stop it.
 */
#include "accessories/farewell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "accessories/farewell_path.h"
#include "console/graphics.h"
#include "support/scripted_console.h"

namespace korvela {
namespace {

using namespace std::chrono_literals;
using Pixel = std::pair<int, int>;  // column, row

// Drawing units to the nearest pixel, a half to the even neighbour (the default rounding mode).
Pixel mapped(int point) {
  const auto& path = farewellPath();
  // The y axis is turned over, since rows count downwards. An x of 7.5 gives column 75 and 86
  // gives 232; a y of 10 gives row 130, and 31.25 gives 87.5, which goes to 88.
  return {static_cast<int>(std::nearbyint(2.0 * path.x(point) + 60.0)),
          static_cast<int>(std::nearbyint(150.0 - 2.0 * path.y(point)))};
}

std::set<Pixel> litPixels(const GraphicsPixels& surface) {
  // Pairs sort by column first, so begin() is a leftmost pixel and rbegin() a rightmost one; the
  // flourish test relies on that.
  std::set<Pixel> lit;
  for (int y = 0; y < graphicsHeight; ++y)
    for (int x = 0; x < graphicsWidth; ++x)
      if (surface[static_cast<std::size_t>(y * graphicsWidth + x)] != 0) lit.insert({x, y});
  return lit;
}

class Farewell : public testing::ScriptedConsole {
 protected:
  bool run() {
    return runUntilScriptEnds([] { showFarewellPicture(); });
  }

  // The 247 segments drawn afresh from the mapped points, and how many of them changed the
  // surface (a segment lying wholly on earlier ones shows no new frame).
  struct Expected {
    GraphicsPixels surface;
    std::size_t changingSegments = 0;
  };
  static Expected expectedPicture() {
    setGraphicsMode();
    Expected e;
    std::size_t before = 0;
    // Points count from 1, so the first segment runs from point 1 to point 2.
    for (int i = 2; i <= FarewellPath::pointCount; ++i) {
      const auto [x1, y1] = mapped(i - 1);
      const auto [x2, y2] = mapped(i);
      drawLine(x1, y1, x2, y2, 2);
      // The lines share one nonzero colour and nothing is erased, so the count of lit pixels can
      // only grow, and it stays the same exactly when a segment adds no pixel.
      std::size_t now = 0;
      for (int y = 80; y < 140; ++y)  // around the picture's box, 75..232 by 88..130
        for (int x = 70; x < 240; ++x)
          now += testing::pixelAt(x, y) != 0;
      if (now != before) ++e.changingSegments;
      before = now;
    }
    for (int y = 0; y < graphicsHeight; ++y)
      for (int x = 0; x < graphicsWidth; ++x)
        e.surface[static_cast<std::size_t>(y * graphicsWidth + x)] =
            static_cast<std::uint8_t>(testing::pixelAt(x, y));
    return e;
  }
};

TEST_F(Farewell, ThePathFillsItsBoxWithTwoDecimalValues) {
  const auto& path = farewellPath();
  int left = 999, right = -1, top = 999, bottom = -1;
  int topPoints = 0;
  for (int i = 1; i <= FarewellPath::pointCount; ++i) {
    for (float v : {path.x(i), path.y(i)})
      EXPECT_EQ(static_cast<float>(std::round(v * 100.0) / 100.0), v) << "point " << i;
    EXPECT_GE(path.x(i), 7.5f) << i;
    EXPECT_LE(path.x(i), 86.0f) << i;
    EXPECT_GE(path.y(i), 10.0f) << i;
    EXPECT_LE(path.y(i), 31.25f) << i;
    // The array holds the x values first and then the y values: point 1 is at index 0 and at index
    // pointCount.
    EXPECT_EQ(path.values[static_cast<std::size_t>(i - 1)], path.x(i));
    EXPECT_EQ(path.values[static_cast<std::size_t>(FarewellPath::pointCount + i - 1)], path.y(i));
    const auto [column, row] = mapped(i);
    left = std::min(left, column);
    right = std::max(right, column);
    top = std::min(top, row);
    bottom = std::max(bottom, row);
    if (path.y(i) == 31.25f) {
      ++topPoints;
      EXPECT_EQ(row, 88) << "87.5 goes to the even neighbour";
    }
  }
  EXPECT_EQ(path.values.size(), 496u);
  EXPECT_GE(topPoints, 1);
  EXPECT_EQ(std::make_pair(left, right), std::make_pair(75, 232));
  EXPECT_EQ(std::make_pair(top, bottom), std::make_pair(88, 130));
}

TEST_F(Farewell, TheFlourishIsWrittenStrokeByStrokeAndWaitsForAKey) {
  // Puts text in row 5 for the picture to clear; the blank row checked after the run would prove
  // little on an empty screen.
  setColour(7, 0);
  moveCursor(5, 10);
  writeText("text");
  term.press(TerminalKey::character('x'), 10s);  // long after the drawing
  ASSERT_TRUE(run());
  EXPECT_EQ(lastKey, "x");
  EXPECT_TRUE(testing::inGraphicsMode()) << "the program ends in graphics mode";
  EXPECT_EQ(testing::rowText(5), testing::blanks(80)) << "the text screen was cleared first";

  ASSERT_TRUE(term.lastGraphics().has_value());
  // Surface and frame count are taken here, before expectedPicture() draws on the console again.
  const auto shown = *term.lastGraphics();
  const auto frames = term.graphicsFrames();
  const auto expected = expectedPicture();
  EXPECT_TRUE(shown == expected.surface) << "all 247 segments, from the mapped points";
  EXPECT_EQ(frames, expected.changingSegments) << "one frame a segment";
  EXPECT_GT(expected.changingSegments, 240u);

  const auto lit = litPixels(shown);
  for (const auto& [x, y] : lit)
    ASSERT_EQ(shown[static_cast<std::size_t>(y * graphicsWidth + x)], 2) << "magenta";
  EXPECT_EQ(lit.begin()->first, 75);
  EXPECT_EQ(lit.rbegin()->first, 232);
  // Rows need a search of their own, as the set is ordered by column.
  const auto [top, bottom] = std::minmax_element(
      lit.begin(), lit.end(), [](const Pixel& a, const Pixel& b) { return a.second < b.second; });
  EXPECT_EQ(top->second, 88);
  EXPECT_EQ(bottom->second, 130);

  // One stroke: every lit pixel reaches every other through its eight neighbours.
  std::set<Pixel> reached{*lit.begin()};
  std::vector<Pixel> todo{*lit.begin()};
  // Flood fill from one pixel: insert() reports true only the first time, so a pixel is queued
  // once and the loop ends. Equal sizes then mean that no lit pixel lies apart.
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (lit.count({x + dx, y + dy}) && reached.insert({x + dx, y + dy}).second)
          todo.push_back({x + dx, y + dy});
  }
  EXPECT_EQ(reached.size(), lit.size());
}

TEST_F(Farewell, KeysDuringTheDrawingAreDroppedOneAPoll) {
  struct Case {
    const char* name;
    std::vector<std::pair<TerminalKey, Nanoseconds>> keys;
    bool f1AsMarkerAndEnter;
    const char* closingKey;  // nullptr: the closing wait finds no key
  };
  const auto key = [](char c) { return TerminalKey::character(static_cast<std::uint8_t>(c)); };
  const auto f3 = TerminalKey::extended(scan::f3);
  const auto f1 = TerminalKey::extended(scan::f1);
  const Case cases[] = {
      {"three keys while drawing, one after",
       {{key('a'), 100ms}, {f3, 100ms}, {key(keyEsc), 100ms}, {key('z'), 10s}},
       false,
       "z"},
      // Four keys waiting at once: each of the first four polls drops one.
      {"four keys waiting at the start",
       {{key('a'), 0s}, {f3, 0s}, {key(keyEsc), 0s}, {key('z'), 0s}},
       false,
       nullptr},
      // The Enter behind F1's marker is read and dropped by the next poll.
      {"a bound F1 while drawing", {{f1, 100ms}, {key('z'), 10s}}, true, "z"},
  };
  const auto expected = expectedPicture().surface;
  for (const auto& c : cases) {
    ScriptedTerminal t;
    resetConsole();
    attachTerminal(t);
    t.setIdleLimit(5s);
    if (c.f1AsMarkerAndEnter) bindFunctionKey(1, std::string{markerF1, keyEnter});
    for (const auto& [k, after] : c.keys)
      t.press(k, after);
    // A value no script types, which shows whether the closing wait stored a key: it stays when
    // all four waiting keys were dropped and ScriptExhausted ended the call.
    lastKey = "q";
    bool returned = false;
    try {
      showFarewellPicture();
      returned = true;
    } catch (const ScriptExhausted&) {
    }
    EXPECT_EQ(returned, c.closingKey != nullptr) << c.name;
    EXPECT_EQ(lastKey, c.closingKey ? c.closingKey : "q") << c.name;
    EXPECT_EQ(t.keysLeft(), 0u) << c.name;
    ASSERT_TRUE(t.lastGraphics().has_value()) << c.name;
    EXPECT_TRUE(*t.lastGraphics() == expected) << c.name << ": the drawing went on to the end";
  }
  // The terminals of the loop are destroyed by now, so the console goes back to the fixture's own.
  attachTerminal(term);
}

}  // namespace
}  // namespace korvela

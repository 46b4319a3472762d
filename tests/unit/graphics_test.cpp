/*
 * Draws lines and compares the whole set of lit pixels with the expected one, so a stray pixel
 * fails the test just as a missing one does. The surface is then followed to the terminal and back
 * to text mode, where drawing throws Failure; drawing therefore comes after setGraphicsMode.
 */
#include "console/graphics.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "support/scripted_console.h"

namespace korvela {
namespace {

class Graphics : public testing::ScriptedConsole {
 protected:
  std::set<std::pair<int, int>> lit() {
    std::set<std::pair<int, int>> s;
    for (int y = 0; y < graphicsHeight; ++y)
      for (int x = 0; x < graphicsWidth; ++x)
        if (testing::pixelAt(x, y) != 0) s.insert({x, y});
    return s;
  }
};

TEST_F(Graphics, LinesRoundTheirEndsHalvesToEven) {
  struct Case {
    double x1, y1, x2, y2;
    std::set<std::pair<int, int>> pixels;
  };
  const Case cases[] = {
      {10, 10, 13, 10, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
      {0.5, 1.5, 2.5, 1.5, {{0, 2}, {1, 2}, {2, 2}}},  // 0.5 → 0, 1.5 → 2, 2.5 → 2
      {5, 5, 5, 5, {{5, 5}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {3, 0, 0, 1, {{3, 0}, {2, 0}, {1, 1}, {0, 1}}},
      {-2, 0, 1, 0, {{0, 0}, {1, 0}}},  // off the surface: not drawn
      {318, 199, 321, 199, {{318, 199}, {319, 199}}},
  };
  for (const auto& c : cases) {
    // Each case needs a blank surface: pixels left by the one before would turn up in lit().
    setGraphicsMode();
    drawLine(c.x1, c.y1, c.x2, c.y2, 2);
    EXPECT_EQ(lit(), c.pixels) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
  // The second case lit (0, 2), so a pixel surviving the mode changes would show here.
  EXPECT_EQ(testing::pixelAt(0, 2), 0);
}

TEST_F(Graphics, TheSurfaceIsShownInsteadOfTheTextAndColoursAreChecked) {
  setGraphicsMode();
  drawLine(0, 0, 9, 0, 3);
  presentScreen();
  ASSERT_TRUE(term.lastGraphics().has_value());
  EXPECT_EQ((*term.lastGraphics())[9], 3);
  EXPECT_THROW(drawLine(0, 0, 1, 1, 4), Failure);
  setTextMode();
  EXPECT_FALSE(testing::inGraphicsMode());
  EXPECT_THROW(drawLine(0, 0, 1, 1, 1), Failure);
}

}  // namespace
}  // namespace korvela

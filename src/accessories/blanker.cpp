#include "accessories/blanker.h"

#include <array>
#include <string_view>

#include "accessories/calculator.h"
#include "console/console.h"
#include "console/random.h"

namespace korvela {

namespace {

constexpr int starCount = 50;
constexpr int black = 0;

struct Star {
  int row = 1;
  int column = 1;
};

// One draw scaled to 0..range-1, in single precision like every real of the system.
int scaledDraw(int range) {
  return toInteger(floorOf(randomNumber() * static_cast<float>(range)));
}

// A new place and colour, drawn in this order: row, column, colour (9-15).
void placeAndDraw(Star& star) {
  star.row = 1 + scaledDraw(screenRows);
  star.column = 1 + scaledDraw(screenColumns);
  const int colour = 9 + scaledDraw(7);
  // One character from a moved cursor never scrolls: in column 80 it only leaves the row full,
  // and the next star moves the cursor before anything is written.
  setColour(colour, black);
  moveCursor(star.row, star.column);
  writeText("*");
}

void erase(const Star& star) {
  setColour(black, black);
  moveCursor(star.row, star.column);
  writeText(" ");
}

}  // namespace

void blankScreen() {
  bindFunctionKey(3, std::string_view(&markerF3, 1));
  setColour(1, black);
  clearScreen();
  seedRandom(secondsSinceMidnight());

  std::array<Star, starCount> stars;
  for (auto& star : stars)
    placeAndDraw(star);

  for (;;) {
    for (auto& star : stars) {
      erase(star);
      placeAndDraw(star);
      switch (pollKeys(50)) {
        case 1:
          return;  // the key is used up; the rest of its binding stays pending
        case 2:
          copyPage(0, 4);
          runCalculator();
          copyPage(4, 0);
          break;
        default:
          break;
      }
    }
  }
}

}  // namespace korvela

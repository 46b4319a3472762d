// The calculator's window: title, frame, operator cell, display cell and the two shadows.
#include "accessories/calculator_window.h"

#include "accessories/calculator_state.h"
#include "console/console.h"

namespace korvela {

namespace {
constexpr int black = 0, blue = 1, cyan = 3, lightGrey = 7, yellow = 14;
// Shows as red: a background of 8-15 is the colour eight below it.
constexpr int operatorBackground = 12;
constexpr int displayRow = 22;

void writeAt(int row, int column, std::string_view text) {
  moveCursor(row, column);
  writeText(text);
}
}  // namespace

void drawCalculator() {
  setColour(black, cyan);
  writeAt(20, 50, "        КАЛЬКУЛЯТОР       "_cp);
  writeAt(21, 50, " ╔═══╦══════════════════╗ "_cp);
  writeAt(22, 50, " ║   ║                  ║ "_cp);
  writeAt(23, 50, " ╚═══╩══════════════════╝ "_cp);
  setColour(lightGrey, black);
  for (int row = 21; row <= 23; ++row)
    writeAt(row, 76, " ");
  writeAt(24, 51, "                          ");
}

void writeOperatorCell(char key) {
  if (key == noKey) return;
  setColour(yellow, operatorBackground);
  writeAt(displayRow, 53, key == keyEnter ? "=" : std::string_view(&key, 1));
}

void writeDisplay(std::string_view text) {
  setColour(blue, cyan);
  writeAt(displayRow, 57, text);
}

void writeDisplayValue(double value) {
  setColour(blue, cyan);
  moveCursor(displayRow, 57);
  // A value too wide for the picture runs on past the display cell; the widest, an exponent
  // form, still ends by column 80.
  writePicture("#########.######", value);
}

}  // namespace korvela

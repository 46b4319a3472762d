/*
 * Draws the frames, input box, warning box and key-hint row by moving the cursor and writing text
 * over whatever is there. Callers share one cursor and one current colour, so each step sets both
 * before it writes, and a helper that changes them forces the next step to set them again.
 * drawFrameShape is the common base of the window frame and the input box. Positions are fixed
 * screen cells counted from 1, and text is measured in bytes, one to a cell.
 */
#include "console/widgets.h"

#include "console/console.h"
#include "console/strings.h"

namespace korvela {

// With the default width and height of 2, drawFrame paints just the four corners.
WindowGeometry windowGeometry;

namespace {

// Takes the first byte only, so the literal must be one character that CP866 holds in a single
// byte, and must not be empty.
constexpr char single(std::string_view cp866) {
  return cp866[0];
}

// The text is a view: what it points to must live until writeItems returns.
struct Item {
  int column;
  std::string_view text;
};

// An arrow cell: a blank in the key colour, then only its character code replaced.
void arrowAt(int column, int code) {
  moveCursor(25, column);
  writeText(" ");
  putCellCode(25, column, code);
}

// Two arrows joined by "/": the blank after the slash becomes the second arrow.
void arrowPair(int column, int first, int second) {
  arrowAt(column, first);
  moveCursor(25, column + 1);
  writeText("/ ");
  // The pair fills three cells: started at column 1 it takes 1, 2 and 3, which is why the hint
  // after it begins at column 4.
  putCellCode(25, column + 2, second);
}

void writeItems(std::initializer_list<Item> items) {
  for (const auto& item : items) {
    moveCursor(25, item.column);
    writeText(item.text);
  }
}

// Character codes in the control range below 32, put into the cell by putCellCode instead of being
// written as text.
constexpr int arrowUp = 24, arrowDown = 25, arrowRight = 26, arrowLeft = 27;

}  // namespace

// Each row written from the left column in one pass, top row first.
void drawFrameShape(int top, int left, int width, int height) {
  // The two corners take the other cells, so width must be at least 2.
  const std::string rule = repeatedCharacter(width - 2, single("═"_cp));
  const std::string blanks = repeatedCharacter(width - 2, ' ');
  moveCursor(top, left);
  writeText(joined({"╔"_cp, rule, "╗"_cp}));
  // Only the rows between the borders: top 5 and height 3 give row 6 alone, and height 2 gives
  // none.
  for (int r = top + 1; r <= top + height - 2; ++r) {
    moveCursor(r, left);
    writeText(joined({"║"_cp, blanks, "║"_cp}));
  }
  moveCursor(top + height - 1, left);
  writeText(joined({"╚"_cp, rule, "╝"_cp}));
}

void drawFrame() {
  setColour(colourScheme.windowFrame, colourScheme.windowBackground);
  drawFrameShape(windowGeometry.top, windowGeometry.left, windowGeometry.width,
                 windowGeometry.height);
}

namespace {

void drawInputBox(int frameBackground, int frameForeground, int promptBackground, int top, int left,
                  int width, int shadowOffset, std::string_view prompt) {
  setColour(frameForeground, frameBackground);
  drawFrameShape(top, left, width, 3);
  setColour(0, promptBackground);
  const std::string block(1, single("█"_cp));
  // The right-hand shadow beside the lower two rows, then the bottom one.
  moveCursor(top + 1, left + width);
  writeText(block);
  moveCursor(top + 2, left + width);
  writeText(block);
  // The bottom shadow is shifted one cell right to meet the side shadow. A box at left 5 and width
  // 10 covers columns 5-14, its side shadow column 15 and this row columns 6-15. The frame is
  // three rows high, so a shadowOffset of 3 lies directly below it.
  moveCursor(top + shadowOffset, left + 1);
  writeText(repeatedCharacter(width, block[0]));
  drawStatusLine(StatusLineKind::input);
  // drawStatusLine has changed the colours and moved the cursor, so both are set again. The prompt
  // comes last to leave the cursor behind it when InputBox calls readLine.
  setColour(0, promptBackground);
  moveCursor(top + 1, left + 2);
  writeText(prompt);
}

}  // namespace

bool InputBox(int frameBackground, int frameForeground, int promptBackground, int top, int left,
              int width, int shadowOffset, std::string_view prompt, std::string& answer,
              const LineRules& rules) {
  drawInputBox(frameBackground, frameForeground, promptBackground, top, left, width, shadowOffset,
               prompt);
  return readLine(answer, rules);
}

void MessageBox() {
  playTone(400, 2);
  playTone(100, 2);
  playTone(200, 2);
  playTone(400, 2);
  setColour(14, 12);
  const std::string rule = repeatedCharacter(40, single("═"_cp));
  // Each row is 44 cells wide: a blank, a side, 40 cells inside, a side, a blank. Drawn from
  // column 19, the sides stand at 20 and 61 and the inside spans 21-60, which showWrongInput
  // relies on. The second and third rows are left blank for the caller.
  const std::string rows[5] = {
      joined({" ╔"_cp, rule, "╗ "_cp}),
      joined({" ║"_cp, std::string(40, ' '), "║ "_cp}),
      joined({" ║"_cp, std::string(40, ' '), "║ "_cp}),
      std::string(" ║ Когда прочтете, нажмите любую клавишу! ║ "_cp),
      joined({" ╚"_cp, rule, "╝ "_cp}),
  };
  for (int i = 0; i < 5; ++i) {
    moveCursor(11 + i, 19);
    writeText(rows[i]);
  }
}

void showWrongInput() {
  showWrongInput("Попробуем ввести заново!"_cp);
}

void showWrongInput(std::string_view reason) {
  MessageBox();
  moveCursor(12, 34);
  writeText("Неправильно!"_cp);
  // Centred between the box's sides, as "Попробуем ввести заново!" stands from column 29.
  constexpr int inside = 40;
  const auto shown = reason.substr(0, inside);
  // A 24-byte reason leaves 16 cells, so it starts at 21 + 8 = 29; with 25 bytes it starts at 28
  // and the odd blank falls on the right. The cut to 40 keeps the difference from going negative.
  moveCursor(13, 21 + (inside - static_cast<int>(shown.size())) / 2);
  writeText(shown);
  waitKey();
}

void drawStatusLine(StatusLineKind kind) {
  moveCursor(25, 1);
  setColour(colourScheme.statusForeground, colourScheme.statusBackground);
  writeText(std::string(80, ' '));
  // Key names are written in colour 14 and their meanings in colour 3, in two passes over the same
  // row. The columns of the two lists interlock: "Esc/F10" at 28 ends in column 34 and its hint
  // starts at 35. Changing one text means moving its neighbours.
  setColour(14, colourScheme.statusBackground);
  switch (kind) {
    case StatusLineKind::result:
      arrowPair(1, arrowLeft, arrowRight);
      arrowPair(18, arrowUp, arrowDown);
      writeItems({{28, "Esc/F10"}, {42, "F1"}, {50, "F2"}, {60, "F3"}, {72, "F9"}});
      setColour(3, colourScheme.statusBackground);
      // The last hint takes columns 74-80 and just fills the 80-cell row; one more letter would
      // make writeText start a new row.
      writeItems({{4, "-влево/впpаво"_cp},
                  {21, "-выбоp"_cp},
                  {35, "-выход"_cp},
                  {44, "-Help"},
                  {52, "-гасить"_cp},
                  {62, "-калькул."_cp},
                  {74, "-печать"_cp}});
      break;
    case StatusLineKind::input:
      writeItems({{1, "F1"}, {10, "F2"}, {29, "F3"}, {45, "Enter"}, {57, "F10"}});
      setColour(3, colourScheme.statusBackground);
      writeItems({{3, "-Help"},
                  {12, "-гашение экpана"_cp},
                  {31, "-калькулятоp"_cp},
                  {50, "-ввод"_cp},
                  {60, "-выход назад"_cp}});
      break;
    case StatusLineKind::help:
      arrowPair(1, arrowUp, arrowDown);
      writeItems({{4, "/Home/End/PgUp/PgDn"}, {39, "Esc/F10"}, {53, "F2"}, {66, "F3"}});
      setColour(3, colourScheme.statusBackground);
      writeItems({{23, "-движ.по тексту"_cp},
                  {46, "-выход"_cp},
                  {55, "-гас.экpан"_cp},
                  {68, "-калькулятоp"_cp}});
      break;
  }
}

}  // namespace korvela

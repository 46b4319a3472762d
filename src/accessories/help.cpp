#include "accessories/help.h"

#include <algorithm>
#include <string>
#include <vector>

#include "accessories/blanker.h"
#include "accessories/calculator.h"
#include "accessories/help_source.h"
#include "console/console.h"
#include "console/widgets.h"

namespace korvela {

HelpTopic helpTopic;

namespace {

constexpr int helpFileNumber = 2;
constexpr int recordLength = 71;  // the line's text, then CR LF
constexpr int lineLength = 69;
constexpr int textRows = 15;  // the window's height less its two borders
constexpr int firstTextRow = 6;
constexpr int textColumn = 6;

// The viewer's state while it is open.
std::vector<std::string> helpLines;  // line i of the topic at index i - 1
int helpTopLine = 0;                 // lines above the window

// A topic shorter than the window stays at its top, blank below its end.
int lowestTopLine() {
  return std::max(0, static_cast<int>(helpLines.size()) - textRows);
}

void loadTopic() {
  const int lineCount = std::max(0, helpTopic.lastRecord - helpTopic.firstRecord + 1);
  openHelpFile(helpFileNumber, recordLength);
  helpLines.clear();
  helpLines.reserve(static_cast<std::size_t>(lineCount));
  for (int i = 1; i <= lineCount; ++i)
    helpLines.push_back(
        readRecord(helpFileNumber, helpTopic.firstRecord + i - 1).substr(0, lineLength));
}

void drawLines() {
  setColour(0, colourScheme.windowBackground);
  for (int r = 1; r <= textRows; ++r) {
    const auto line = static_cast<std::size_t>(helpTopLine + r);
    moveCursor(firstTextRow - 1 + r, textColumn);
    writeText(line <= helpLines.size() ? helpLines[line - 1] : std::string(lineLength, ' '));
    // Control codes in a damaged file draw nothing; the rest of the row must not keep the
    // characters of the line shown before.
    const int end = textColumn + lineLength;
    if (const int column = cursorPosition().column; column < end)
      writeText(std::string(static_cast<std::size_t>(end - column), ' '));
  }
}

// The blanker and the calculator draw over the window; it comes back from page 3.
template <typename Accessory>
void overTheWindow(Accessory accessory) {
  copyPage(0, 3);
  accessory();
  copyPage(3, 0);
}

}  // namespace

void scrollHelp() {
  const auto scanCode = lastKey.size() < 2 ? 0 : static_cast<std::uint8_t>(lastKey[1]);
  switch (scanCode) {
    case scan::up:
      helpTopLine = std::max(0, helpTopLine - 1);
      break;
    case scan::down:
      helpTopLine = std::min(lowestTopLine(), helpTopLine + 1);
      break;
    case scan::home:
      helpTopLine = 0;
      break;
    case scan::end:
      helpTopLine = lowestTopLine();
      break;
    case scan::pgUp:
      helpTopLine = std::max(0, helpTopLine - textRows);
      break;
    case scan::pgDn:
      helpTopLine = std::min(lowestTopLine(), helpTopLine + textRows);
      break;
    default:
      beep();
  }
}

void showHelp() {
  bindFunctionKey(2, std::string(1, markerF2));
  bindFunctionKey(3, std::string(1, markerF3));
  bindFunctionKey(10, std::string(1, markerF10));
  windowGeometry = WindowGeometry{5, 4, 73, 17};
  loadTopic();
  helpTopLine = 0;
  drawFrame();
  drawStatusLine(StatusLineKind::help);

  for (;;) {
    drawLines();
    waitKey();
    if (typedMarker()) {  // a marker from the keyboard, not from its function key
      beep();
      continue;
    }
    if (lastKey.size() != 1) {
      scrollHelp();
      continue;
    }
    const char key = lastKey.front();
    if (key == markerF2) {
      overTheWindow(blankScreen);
    } else if (key == markerF3) {
      overTheWindow(runCalculator);
    } else if (key == markerF10 || key == keyEsc) {
      break;
    } else {
      beep();
    }
  }

  closeFile(helpFileNumber);
  helpLines.clear();
}

}  // namespace korvela

#include "accessories/help.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "accessories/blanker.h"
#include "accessories/calculator.h"
#include "accessories/help_source.h"
#include "accessories/help_topics.h"
#include "console/console.h"
#include "console/strings.h"
#include "console/widgets.h"

namespace korvela {

HelpTopic helpTopic = hoursHelp;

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
  helpLines.clear();
  const auto records =
      readHelpTopic(helpFileNumber, recordLength, helpTopic.firstRecord, helpTopic.lastRecord);
  if (!records) {
    helpLines.push_back(joined({"Помощи по этому экрану в файле "_cp, helpFileName, " нет."_cp}));
    return;
  }
  for (const auto& record : *records)
    helpLines.push_back(record.substr(0, lineLength));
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

// Moves the view for an extended key; an unknown key beeps. Draws nothing.
void scrollHelp(std::uint8_t scanCode) {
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

}  // namespace

void showHelp() {
  bindFunctionKey(2, std::string(1, markerF2));
  bindFunctionKey(3, std::string(1, markerF3));
  bindFunctionKey(10, std::string(1, markerF10));
  windowGeometry = WindowGeometry{5, 4, 73, 17};
  loadTopic();
  helpTopLine = 0;
  drawFrame();
  drawStatusLine(StatusLineKind::help);

  runKeyLoop({
      .beforeEachKey = drawLines,
      .extended = scrollHelp,
      .character =
          [](char key) {
            if (key == markerF2) {
              overTheWindow(blankScreen);
            } else if (key == markerF3) {
              overTheWindow(runCalculator);
            } else if (key == markerF10 || key == keyEsc) {
              return false;
            } else {
              beep();
            }
            return true;
          },
  });

  closeFile(helpFileNumber);
  helpLines.clear();
}

}  // namespace korvela

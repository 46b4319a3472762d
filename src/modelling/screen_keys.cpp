/*
 * Binds function keys to marker characters, so that screens receive them as ordinary input, and
 * opens the accessory a marker stands for. The bindings must be in place before a marker can reach
 * openAccessory.
 */
#include "modelling/screen_keys.h"

#include <string>

#include "accessories/blanker.h"
#include "accessories/calculator.h"
#include "accessories/help.h"
#include "console/console.h"

namespace korvela {

void bindSingleKeys() {
  bindFunctionKey(1, std::string(1, markerF1));
  bindFunctionKey(2, std::string(1, markerF2));
  bindFunctionKey(3, std::string(1, markerF3));
  bindFunctionKey(9, std::string(1, markerF9));
  bindFunctionKey(10, std::string(1, markerF10));
}

// F9 is not rebound here, so it keeps whatever binding it had.
void bindLineInputKeys() {
  bindFunctionKey(1, std::string{markerF1, keyEnter});
  bindFunctionKey(2, std::string{markerF2, keyEnter});
  bindFunctionKey(3, std::string{markerF3, keyEnter});
  bindFunctionKey(10, std::string{markerF10, keyEnter});
}

bool openAccessory(char marker, HelpTopic topic) {
  if (marker == markerF1) {
    // Stored before the call, since showHelp takes no argument.
    helpTopic = topic;
    showHelp();
  } else if (marker == markerF2) {
    blankScreen();
  } else if (marker == markerF3) {
    runCalculator();
  } else {
    return false;
  }
  return true;
}

}  // namespace korvela

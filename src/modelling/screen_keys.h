// The keys the planner's screens share: the function keys' bindings, and the accessories that
// every screen opens alike.
#pragma once

#include "accessories/help_topic.h"

namespace korvela {

// A screen that reads single keys: F1, F2, F3, F9 and F10 each give their marker alone.
void bindSingleKeys();
// A question: F1, F2, F3 and F10 give their marker and Enter, so that the marker ends the line.
void bindLineInputKeys();

// F1 help on `topic`, F2 the blanker, F3 the calculator: true when `marker` was one of them and
// its accessory has run; the caller then draws its own screen again.
bool openAccessory(char marker, HelpTopic topic);

}  // namespace korvela

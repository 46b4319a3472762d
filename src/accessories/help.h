// The help viewer: the help text of the current screen, from the help file.
#pragma once

#include "accessories/help_topic.h"

namespace korvela {

// The topic of the current screen; set by the caller before showHelp.
extern HelpTopic helpTopic;

// Shows the topic's lines fifteen at a time in a framed window until Esc or F10; leaves the
// window on the screen.
void showHelp();

}  // namespace korvela

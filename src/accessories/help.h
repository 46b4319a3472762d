// The help viewer: the help text of the current screen, from the help file.
#pragma once

namespace korvela {

// The run of help-file records that belongs to a screen; set by the caller before showHelp. The
// topics are in help_topics.h; the default is empty.
struct HelpTopic {
  int firstRecord = 1;
  int lastRecord = 0;
};
extern HelpTopic helpTopic;

// Shows the topic's lines fifteen at a time in a framed window until Esc or F10; leaves the
// window on the screen.
void showHelp();

}  // namespace korvela

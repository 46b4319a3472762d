// The help viewer: the help text of the current screen, from the help file.
#pragma once

namespace korvela {

// The run of help-file records that belongs to a screen; set by the caller before showHelp.
struct HelpTopic {
  int firstRecord = 1;
  int lastRecord = 45;
};
extern HelpTopic helpTopic;

void showHelp();

}  // namespace korvela

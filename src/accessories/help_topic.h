// A help topic: the run of help-file records that belongs to a screen.
#pragma once

namespace korvela {

// The topics themselves are in help_topics.h; the default is empty.
struct HelpTopic {
  int firstRecord = 1;
  int lastRecord = 0;
};

}  // namespace korvela

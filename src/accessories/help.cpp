#include "accessories/help.h"

namespace korvela {

HelpTopic helpTopic;

// The viewer itself comes with the help file; until then F1 returns at once.
void showHelp() {}

}  // namespace korvela

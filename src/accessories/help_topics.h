// The help topics: each screen's records in the help file. Made by make_help_file from the
// topic marks in data/kor_help.txt: edit those, then build the target update_help_file.
#pragma once

#include "accessories/help_topic.h"

namespace korvela {

// The question of the infusion's total hours
inline constexpr HelpTopic hoursHelp{1, 45};
// The question of the number of drips
inline constexpr HelpTopic dripCountHelp{46, 90};
// The question of each drip's volume
inline constexpr HelpTopic volumeHelp{91, 136};
// The result screen
inline constexpr HelpTopic resultHelp{137, 194};
// The bedside panel (F5 on the result screen)
inline constexpr HelpTopic bedsideHelp{195, 266};

}  // namespace korvela

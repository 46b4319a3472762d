// Which help file the viewer reads: the current folder's, or the copy installed with the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accessories/help_topics.h"
#include "console/build_info.h"

namespace korvela {

inline constexpr char helpFileName[] = "kor_help.dat";

// Where the installed copy is: the place fixed when the build was configured; on Windows the
// folder of the executable.
std::string installedHelpFile();

// Opens the help file under `fileNumber`: the current folder's when there is one, exactly as a
// program of its own folder does; else the installed copy, only read, when it is there, so that
// nothing is left behind in the current folder; else the current folder's, created empty. True
// when it opened the installed copy.
bool openHelpFile(int fileNumber, int recordLength, std::string_view installedCopy);

// The last record of the topics the help file has always had; the topics after it (the bedside
// panel's) came later, and an older help file ends before them.
inline constexpr int lastOriginalHelpRecord = resultHelp.lastRecord;

// Records `first`..`last` of the help file openHelpFile chooses, left open under `fileNumber`.
// A later topic that this file lacks (every record of it past the file's end) is read from the
// installed copy instead when that has it; nothing when neither has it. An original topic is
// read as it is, however short the file.
std::optional<std::vector<std::string>> readHelpTopic(
    int fileNumber, int recordLength, int first, int last,
    std::string_view installedCopy = installedHelpFile());

}  // namespace korvela

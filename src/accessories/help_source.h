// Which help file the viewer reads: the current folder's, or the copy installed with the program.
#pragma once

#include <string_view>

#include "shell/build_info.h"

namespace korvela {

inline constexpr char helpFileName[] = "kor_help.dat";

// Opens the help file under `fileNumber`: the current folder's when there is one, exactly as a
// program of its own folder does; else the installed copy, only read, when it is there, so that
// nothing is left behind in the current folder; else the current folder's, created empty.
void openHelpFile(int fileNumber, int recordLength,
                  std::string_view installedCopy = build::installedHelpFile);

}  // namespace korvela

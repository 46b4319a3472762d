// The user's own folder for KORVELA (--documents): KORVELA in the user's documents, where a
// program started from a menu writes its report, bedside sheet and crash log, since the folder it
// is installed in is not the user's to write in.
#pragma once

#include <string>

namespace korvela {

// What the folder is called inside the documents.
inline constexpr char userFolderName[] = "KORVELA";

// Makes the folder when it is missing and makes it the current folder: empty when done, else
// one line saying why not (UTF-8, in Russian). On Linux only a folder of the user's own under
// that name is entered, never one through a link, and one that others may enter is closed to
// them first.
std::string enterUserFolder();

}  // namespace korvela

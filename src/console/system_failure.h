// The failure numbers of what the system reports: the one place where the platform's neutral
// errors become the numbers the console raises.
#pragma once

#include "platform/file_access.h"
#include "platform/print_spooler.h"

namespace korvela {

// The failure number of a file call that failed with `error`.
int failureNumberOf(file_access::FileError error);
// The same for an open that creates the file when it is missing: a missing name there means a
// missing folder.
int failureNumberOfCreatingOpen(file_access::FileError error);

// The failure number of a spooler that could not be started at all, 0 for any other outcome
// (one that printed, or a printer that took nothing, which the user is told of instead).
int failureNumberOf(SpoolOutcome outcome);

}  // namespace korvela

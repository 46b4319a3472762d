// The system's signals the program sets itself up against.
#pragma once

namespace korvela {

// A file-size limit (ulimit -f) makes a write fail like a full disk instead of ending the program.
// Where no such signal ends a process (Windows), nothing is done.
void ignoreFileSizeSignal();

}  // namespace korvela

// The printer: the system's print spooler (CUPS lp), started without a shell.
#pragma once

#include <string>

namespace korvela {

// Hands the CP866 text file `name` (in the current directory) to lp as UTF-8, on the default
// destination or the one PRINTER/LPDEST name, and waits until lp has finished. An unreadable file
// prints nothing and is no failure, as a copy command reports that only on its own output. Fails
// with 7 when memory runs short and 5 when lp cannot be started (missing from PATH, say).
void spoolFile(const std::string& name);

}  // namespace korvela

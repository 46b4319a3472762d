// The printer: the system's print spooler (CUPS lp), started without a shell.
#pragma once

#include <string_view>

namespace korvela {

// Hands the CP866 text `document` to lp as UTF-8 on its standard input, as the job `title`, on
// the default destination or the one PRINTER/LPDEST name, and waits until lp has finished. True
// when lp took the job; false when no spooler would: none on this machine, one that cannot be
// run, or one that ends with a failure. Fails with 7 when memory runs short and 5 when nothing
// can be started at all.
bool spoolDocument(std::string_view title, std::string_view document);

}  // namespace korvela

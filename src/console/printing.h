// Printing a document of the system: the report, or any other text it prints the same way.
#pragma once

#include <optional>
#include <string_view>

namespace korvela {

// The waiting box, on the screen before anything else happens; then the CP866 `document` put on
// disk as `name` in the current folder (replacing the file there, see replaceFile) and the same
// bytes handed to the print spooler. When no printer takes them, a message says that the
// document is on disk under `name` but was not printed, and a key closes it. Failures of the file
// go to the error trap. Leaves the screen as it drew it; the caller puts its own picture back.
void printDocument(std::string_view name, std::string_view document);

// What kept a document from the printer: its file could not be written (nothing new is on disk)
// or the spooler could not be started (the file is there); `number` is the failure's.
struct PrintFailure {
  bool onDisk = false;
  int number = 0;
};
// As printDocument, for a caller that tells such failures its own way: they are given back, not
// raised. A spooler that runs but takes nothing is told as printDocument tells it.
std::optional<PrintFailure> printDocumentOrFailure(std::string_view name,
                                                   std::string_view document);

}  // namespace korvela

// The system's printer, as the console's printing hands it a document: on POSIX the print
// spooler (CUPS lp, started without a shell), on Windows the default printer through GDI. A
// platform implements spoolDocument once; it draws nothing on the screen and raises nothing of
// its own: what became of the job is its answer.
#pragma once

#include <chrono>
#include <functional>
#include <string_view>

namespace korvela {

enum class SpoolOutcome {
  printed,      // the printer took the job
  notTaken,     // no printer would: none here, one that cannot be run, that refused or failed,
                // or one that had not taken the job at the end of the wait
  noMemory,     // memory ran short for what starting the job needs
  cannotStart,  // the system would start nothing at all (no pipe, no process could be set up)
};

// Hands the CP866 text `document` to the printer as the job `title` and waits until the printer
// has taken it, at most `wait`. `whileWaiting` is called every few milliseconds meanwhile; it may
// throw, and the job is then given up as at the end of the wait. A job given up is stopped where
// the system allows it (lp and what it started are ended); on Windows, where GDI cannot be
// stopped from outside, the job gives itself up at its next step, and one GDI had already handed
// whole to the spooler may still print.
SpoolOutcome spoolDocument(std::string_view title, std::string_view document,
                           std::chrono::milliseconds wait,
                           const std::function<void()>& whileWaiting = {});

}  // namespace korvela

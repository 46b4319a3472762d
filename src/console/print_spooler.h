// The printer: the system's print spooler (CUPS lp, started without a shell), or on Windows the
// default printer through GDI.
#pragma once

#include <chrono>
#include <functional>
#include <string_view>

namespace korvela {

// How long the printer is given to take a job (lp, or on Windows GDI): a client pointed at a
// server it cannot reach may wait far longer. Tests shorten it with the environment variable
// KORVELA_TEST_SPOOLER_WAIT_MS (a number of milliseconds below this limit; anything else is
// ignored, so the wait never grows).
inline constexpr std::chrono::milliseconds spoolerWaitLimit{30'000};
// The wait in force.
std::chrono::milliseconds spoolerWait();

// Hands the CP866 text `document` to lp as UTF-8 on its standard input, as the job `title`, on
// the default destination or the one PRINTER/LPDEST name, and waits until lp has finished, at
// most spoolerWaitLimit; `whileWaiting` is called every few milliseconds meanwhile (it may
// throw, and lp is stopped then). True when lp took the job; false when no spooler would: none
// on this machine, one that cannot be run, one that ends with a failure, or one still running at
// the end of the wait, which is stopped. Fails with 7 when memory runs short and 5 when nothing
// can be started at all. On Windows: the text drawn on the default printer by GDI, waited for
// in the same way; false when there is none, it refuses the job, or it has not taken it at the
// end of the wait (the job is then given up at its next step; one GDI had already handed whole
// to the spooler may still print).
bool spoolDocument(std::string_view title, std::string_view document,
                   const std::function<void()>& whileWaiting = {});

}  // namespace korvela

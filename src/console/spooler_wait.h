// How long the printer is given to take a job, on every system.
#pragma once

#include <chrono>

namespace korvela {

// A client pointed at a server it cannot reach may wait far longer. Tests shorten it with the
// environment variable KORVELA_TEST_SPOOLER_WAIT_MS (a number of milliseconds below this limit;
// anything else is ignored, so the wait never grows).
inline constexpr std::chrono::milliseconds spoolerWaitLimit{30'000};
// The wait in force.
std::chrono::milliseconds spoolerWait();

}  // namespace korvela

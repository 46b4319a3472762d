/*
 * Gives the built-in limit unless the environment holds a shorter one.
 */
#include "console/spooler_wait.h"

#include <cstdlib>

namespace korvela {

std::chrono::milliseconds spoolerWait() {
  std::chrono::milliseconds wait = spoolerWaitLimit;
  if (const char* text = std::getenv("KORVELA_TEST_SPOOLER_WAIT_MS")) {
    char* end = nullptr;
    const long long ms = std::strtoll(text, &end, 10);
    // "250ms" fails on its tail, an overflowing number on the limit; 0 is accepted.
    if (end != text && *end == '\0' && ms >= 0 && ms < wait.count())
      wait = std::chrono::milliseconds(ms);
  }
  return wait;
}

}  // namespace korvela

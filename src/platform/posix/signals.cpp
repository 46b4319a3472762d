/*
 * Sets SIGXFSZ to ignored once per process, however often it is called.
 */
#include "platform/signals.h"

#include <csignal>

namespace korvela {

void ignoreFileSizeSignal() {
  static const bool ignored = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)ignored;
}

}  // namespace korvela

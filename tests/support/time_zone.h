// A local time zone (TZ) for the time of one test, put back afterwards.
#pragma once

#include <ctime>

#include "support/scoped_variable.h"

namespace korvela::testing {

class TimeZone {
 public:
  static void reread() {
#ifdef _WIN32
    _tzset();
#else
    tzset();
#endif
  }

  explicit TimeZone(const char* zone) : variable_("TZ", zone, [] { reread(); }) {}

 private:
  ScopedVariable variable_;
};

}  // namespace korvela::testing

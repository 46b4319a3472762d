// A local time zone (TZ) for the time of one test, put back afterwards.
#pragma once

#include <ctime>

#include "support/scoped_variable.h"

namespace korvela::testing {

class TimeZone {
 public:
  explicit TimeZone(const char* zone) : variable_("TZ", zone, [] { tzset(); }) {}

 private:
  ScopedVariable variable_;
};

}  // namespace korvela::testing

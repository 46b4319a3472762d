// The local date and time of day, read together.
#pragma once

#include "platform/terminal.h"

namespace korvela {

struct LocalClock {
  CalendarDate date;
  Nanoseconds timeOfDay{0};  // since that date's midnight
};

// Date and time of day of one moment: a midnight between the two readings is never mixed in.
LocalClock localClock();

}  // namespace korvela

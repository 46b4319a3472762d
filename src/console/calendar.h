// The moment now, for the clock times of a plan.
#pragma once

#include <cstdint>

namespace korvela {

// The moment now, since 1970-01-01 00:00 UTC, in whole seconds, as the clock times of a plan are
// reckoned.
std::int64_t secondsNow();

}  // namespace korvela

/*
 * Turns a count of seconds or a typed clock time into a whole-minute moment, with the local date
 * and minute it shows.
 */
#include "bedside/start.h"

#include "modelling/rational.h"
#include "platform/local_time.h"

namespace korvela {

namespace {

StartMoment showing(std::int64_t moment) {
  const LocalTime local = localTimeAt(moment);
  return {moment, local.date, local.hour * 60 + local.minute};
}

}  // namespace

StartMoment startAt(std::int64_t seconds) {
  return showing(roundHalfUp(Rational{seconds, 60}) * 60);
}

std::optional<StartMoment> nearestStart(int minuteOfDay, std::int64_t now) {
  const CalendarDate today = localTimeAt(now).date;
  std::optional<std::int64_t> best;
  // Near midnight the nearest moment may lie on another date: at 00:10 a typed 23:50 means
  // yesterday, 20 minutes ago.
  for (int day = -1; day <= 1; ++day)
    for (const std::int64_t moment : momentsShowing(dayPlus(today, day), minuteOfDay * 60)) {
      const std::int64_t distance = moment > now ? moment - now : now - moment;
      if (distance > farthestStartSeconds) continue;
      // The 0 is never compared, because without a best moment the first test below already
      // decides.
      const std::int64_t bestDistance = best ? (*best > now ? *best - now : now - *best) : 0;
      if (!best || distance < bestDistance || (distance == bestDistance && moment > *best))
        best = moment;
    }
  if (!best) return std::nullopt;
  return showing(*best);
}

}  // namespace korvela

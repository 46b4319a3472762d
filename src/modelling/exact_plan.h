// A plan's figures as exact fractions: the volumes as they were typed and every drip's minutes
// as the even split and the whole minutes moved make them, whatever their single-precision form.
#pragma once

#include "modelling/plan.h"
#include "modelling/rational.h"
#include "modelling/schedule.h"

namespace korvela {

// The decimal a volume was typed as: its single-precision value at the 7 significant digits a
// single holds (100.2 for 100.19999695), so a whole number of tenths for every usual volume.
Rational typedVolume(float volume);

// The total minutes over the number of drips, each drip's share before any move.
Rational evenShare(const InfusionPlan& plan);
// Drip `drip`'s minutes: the even share and the whole minutes moved across its boundaries.
Rational dripMinutes(const InfusionPlan& plan, const DripSchedule& schedule, int drip);

}  // namespace korvela

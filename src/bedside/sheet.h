// The bedside sheet: the panel's figures on paper, with the level marks of every bottle and
// lines to sign, printed the way the report is.
#pragma once

#include <optional>
#include <string>

#include "bedside/state.h"
#include "console/printing.h"
#include "modelling/plan.h"
#include "modelling/schedule.h"

namespace korvela {

inline constexpr char bedsideSheetName[] = "kor_bed_.tmp";

// The sheet's CP866 text for the settings; lines end with CR LF. With a reading: the reading and
// both ways, the rows of the chosen one, and a line to sign for the one who took it.
std::string bedsideSheetText(const InfusionPlan& plan, const DripSchedule& schedule,
                             const BedsideSettings& settings,
                             const BedsideReadingState& reading = {});
// The waiting box, the sheet put on disk as kor_bed_.tmp and handed to the printer. A sheet that
// cannot be written or handed over comes back as its failure, for the panel to tell (never the
// error trap's).
[[nodiscard]] std::optional<PrintFailure> printBedsideSheet(const InfusionPlan& plan,
                                                            const DripSchedule& schedule);

}  // namespace korvela

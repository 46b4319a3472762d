// The bedside panel behind F5 on the result screen: clock times, mL/h and whole drops of the
// schedule as it stands, the whole-drop check and the warnings, and the bedside sheet on F9.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "bedside/figures.h"
#include "modelling/plan.h"
#include "modelling/schedule.h"
#include "platform/terminal.h"

namespace korvela {

// The start and the drop factor, kept from the panel's first opening until the program ends.
struct BedsideSettings {
  // The start as a real moment, from the clock at the first opening or as typed since: the clock
  // times follow the local zone. The panel sets it before any figures are asked for.
  std::optional<StartMoment> start;
  int factor = dropsPerMillilitre;
};
extern BedsideSettings bedsideSettings;

// The figures the settings give.
BedsideFigures figuresOf(const InfusionPlan& plan, const DripSchedule& schedule,
                         const BedsideSettings& settings);

// Runs until Esc or F10, then puts the result screen back from page 2.
void showBedsidePanel(const InfusionPlan& plan, const DripSchedule& schedule);

// One question in the panel's input box until `take` accepts the answer, a wrong one told (with
// the reason `whyWrong` gives, when it gives one) and asked again with an empty line. The
// accessories open from it, and the question comes back with what was typed. False when it is
// left: by F10, or by Esc where `escapeLeaves` (else Esc clears the line).
bool askOnThePanel(const InfusionPlan& plan, const DripSchedule& schedule, std::string_view prompt,
                   const std::function<bool(const std::string&)>& take, bool escapeLeaves,
                   const std::function<std::string(const std::string&)>& whyWrong = {});
// Asks for a new start time until one is valid or F10 leaves the question unchanged.
void askBedsideStart(const InfusionPlan& plan, const DripSchedule& schedule);

}  // namespace korvela

// A question in the bedside panel's input box, over the panel as the state makes it: the start
// time and the reading's three questions ask through it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "modelling/plan.h"
#include "modelling/schedule.h"

namespace korvela {

// One question in the panel's input box until `take` accepts the answer, a wrong one told (with
// the reason `whyWrong` gives, when it gives one) and asked again with an empty line. The
// accessories open from it, and the question comes back with what was typed. False when it is
// left: by F10, or by Esc where `escapeLeaves` (else Esc clears the line).
bool askOnThePanel(const InfusionPlan& plan, const DripSchedule& schedule, std::string_view prompt,
                   const std::function<bool(const std::string&)>& take, bool escapeLeaves,
                   const std::function<std::string(const std::string&)>& whyWrong = {});

}  // namespace korvela

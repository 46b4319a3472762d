// Plans and documents as the tests write them: a plan from its hours and volumes, its even
// schedule, the clock spans of its bedside figures, a CP866 document cut into its CR LF lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bedside/figures.h"
#include "bedside/figures_text.h"
#include "modelling/plan.h"
#include "modelling/schedule.h"
#include "platform/keys.h"

namespace korvela::testing {

inline InfusionPlan planOf(float hours, std::vector<float> volumes) {
  InfusionPlan plan;
  plan.totalHours = hours;
  plan.dripCount = static_cast<float>(volumes.size());
  for (std::size_t i = 0; i < volumes.size(); ++i)
    plan.volume[i + 1] = volumes[i];
  return plan;
}

// The schedule of a plan as the result screen first shows it, no minute moved.
inline DripSchedule evenSchedule(const InfusionPlan& plan) {
  DripSchedule s;
  splitEvenly(plan, s);
  return s;
}

// Each drip's clock times, "08:00 - 14:00".
inline std::vector<std::string> spans(const BedsideFigures& f) {
  std::vector<std::string> out;
  for (const auto& d : f.drips)
    out.push_back(spanText(d));
  return out;
}

// Left on the result screen: a minute of the drip before the selected boundary to the one after.
inline void pressLeft(const InfusionPlan& plan, DripSchedule& schedule) {
  adjustSchedule(schedule, plan.dripCount, scan::left);
}

// The lines of a document, each ended by CR LF; a last line without its end is a fault.
inline std::vector<std::string> documentLines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2)
    out.push_back(bytes.substr(from, at - from));
  EXPECT_EQ(from, bytes.size()) << "the document does not end with a line end";
  return out;
}

}  // namespace korvela::testing

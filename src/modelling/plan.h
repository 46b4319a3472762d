// The infusion plan the dialogue asks for.
#pragma once

#include <array>

namespace korvela {

inline constexpr int maxDrips = 12;

// All values are 32-bit reals, as the figures are computed in that precision.
struct InfusionPlan {
  float totalHours = 0;                      // 1..36
  float dripCount = 0;                       // 2..12
  std::array<float, maxDrips + 1> volume{};  // mL, 1..dripCount used; 10..9999.9
};

}  // namespace korvela

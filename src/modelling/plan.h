// The infusion plan the dialogue asks for.
#pragma once

#include <array>

namespace korvela {

inline constexpr int maxDrips = 12;
// The drop factor the schedule's rates are figured at, that of the common giving set; the
// bedside panel starts from it and marks any other.
inline constexpr int dropsPerMillilitre = 20;

// All values are 32-bit reals, as the figures are computed in that precision.
struct InfusionPlan {
  float totalHours = 0;                      // 1..36
  float dripCount = 0;                       // 2..12
  std::array<float, maxDrips + 1> volume{};  // mL, 1..dripCount used; 10..9999.9
};

}  // namespace korvela

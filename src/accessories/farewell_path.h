// The flourish of the farewell picture: one open stroke of 248 points in drawing units, x growing
// to the right and y upwards.
#pragma once

#include <array>
#include <cstddef>

namespace korvela {

struct FarewellPath {
  static constexpr int pointCount = 248;
  // All x values in point order, then all y values in point order.
  std::array<float, 2 * pointCount> values;

  // Points are numbered 1 to pointCount.
  constexpr float x(int point) const { return values[static_cast<std::size_t>(point - 1)]; }
  constexpr float y(int point) const {
    return values[static_cast<std::size_t>(pointCount + point - 1)];
  }
};

// The built-in path, ready before the program runs.
const FarewellPath& farewellPath();

}  // namespace korvela

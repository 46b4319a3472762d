/*
 * Steps a 24-bit linear congruential generator kept in the shared console state, and reads the
 * terminal's clock. Seeding replaces only part of that state, so the numbers after a seed still
 * depend on what was drawn before it.
 */
#include "console/random.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "console/console_state.h"

namespace korvela {

void seedRandom(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);  // the double's own bits, as std::bit_cast gives them
  const auto top = static_cast<std::uint32_t>((bits >> 48) & 0xFFFF);
  const auto next = static_cast<std::uint32_t>((bits >> 32) & 0xFFFF);
  auto& x = detail::state().random;
  // 1.0 has the words 3FF0h and 0: a state of 12h becomes 3FF012h.
  x = (x & 0xFF) | ((top ^ next) << 8);
}

float randomNumber() {
  auto& x = detail::state().random;
  x = static_cast<std::uint32_t>((std::uint64_t{x} * 16598013u + 12820163u) & 0xFFFFFF);
  return static_cast<float>(x) / 16777216.0f;  // exact: 24 bits fit a single
}

float secondsSinceMidnight() {
  const auto t = detail::terminal().timeOfDay();
  // Rounded down, so 12.349 s gives 12.34.
  const double hundredths = std::floor(std::chrono::duration<double>(t).count() * 100.0);
  return static_cast<float>(hundredths / 100.0);
}

}  // namespace korvela

// The keyboard's vocabulary as the screens use it: the one-character key strings and KeyMarkers
// every screen compares keys with, beside the PC's key codes and scan codes.
#pragma once

#include "platform/keys.h"

namespace korvela {

// Markers bound to function keys; codes the screens do not otherwise expect.
inline constexpr char markerF1 = static_cast<char>(219);
inline constexpr char markerF2 = static_cast<char>(220);
inline constexpr char markerF3 = static_cast<char>(221);
inline constexpr char markerF9 = static_cast<char>(246);
inline constexpr char markerF10 = static_cast<char>(247);

}  // namespace korvela

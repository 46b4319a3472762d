// Which system the program is built for, where what it says of itself differs with it (its help
// names the system's folders, printer and environment).
#pragma once

namespace korvela {

enum class HostSystem { posix, windows };

#ifdef _WIN32
inline constexpr HostSystem hostSystem = HostSystem::windows;
#else
inline constexpr HostSystem hostSystem = HostSystem::posix;
#endif

}  // namespace korvela

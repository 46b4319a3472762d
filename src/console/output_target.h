// Where text output goes: the screen, or an open text file.
#pragma once

namespace korvela {

struct OutputTarget {
  int fileNumber = 0;  // 0: the screen
};
inline constexpr OutputTarget toScreen{};

}  // namespace korvela

#include "platform/window/video_drivers.h"

namespace korvela {

// Windows has its desktop always; a session without one fails to open the window, and says so.
std::string videoDrivers() {
  return "windows";
}

}  // namespace korvela

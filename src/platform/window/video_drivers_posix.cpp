#include <cstdlib>

#include "platform/window/video_drivers.h"
#include "platform/window/window_terminal.h"

namespace korvela {

namespace {

bool hasDisplay(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

}  // namespace

// Without a display SDL would quietly take an offscreen driver and draw nowhere: the drivers are
// named, those whose display is given (a Wayland client library asked for a display that is not
// there prints complaints of its own).
std::string videoDrivers() {
  std::string drivers;
  if (hasDisplay("DISPLAY")) drivers = "x11";
  if (hasDisplay("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  if (drivers.empty())
    throw BackendUnavailable("нет дисплея для окна (не заданы DISPLAY и WAYLAND_DISPLAY)");
  return drivers;
}

}  // namespace korvela

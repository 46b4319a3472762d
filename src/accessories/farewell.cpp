#include "accessories/farewell.h"

#include "accessories/farewell_path.h"
#include "console/console.h"
#include "console/graphics.h"

namespace korvela {

namespace {
// Drawing units to pixels of the 320 by 200 surface; y grows upwards in the path, downwards on
// the screen. drawLine rounds, a half to the even neighbour.
float pathColumn(float x) {
  return 2.0f * x + 60.0f;
}
float pathRow(float y) {
  return 150.0f - 2.0f * y;
}
constexpr int magenta = 2;
}  // namespace

void showFarewellPicture() {
  clearScreen();
  setGraphicsMode();
  const auto& path = farewellPath();
  for (int i = 2; i <= FarewellPath::pointCount; ++i) {
    drawLine(pathColumn(path.x(i - 1)), pathRow(path.y(i - 1)), pathColumn(path.x(i)),
             pathRow(path.y(i)), magenta);
    pollKeys(1);  // the pause that shows the stroke being written; a key here is dropped
  }
  waitKey();
}

}  // namespace korvela

#include "accessories/farewell.h"

namespace korvela {

// Not built yet: returns at once, so the screens that call it work meanwhile.
void showFarewellPicture() {}

}  // namespace korvela

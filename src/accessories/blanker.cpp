#include "accessories/blanker.h"

namespace korvela {

// Not built yet: returns at once, so the screens that call it work meanwhile.
void blankScreen() {}

}  // namespace korvela

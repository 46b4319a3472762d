#include "accessories/calculator.h"

namespace korvela {

// Not built yet: returns at once, so the screens that call it work meanwhile.
void runCalculator() {}

}  // namespace korvela

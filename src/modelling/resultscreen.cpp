#include "modelling/resultscreen.h"

namespace korvela {

// Not built yet: returns at once, so the dialogue's way back from it works meanwhile.
void showResultScreen(InfusionPlan&) {}

}  // namespace korvela

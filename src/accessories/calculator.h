// The pop-up calculator for the user's own sums.
#pragma once

namespace korvela {

void runCalculator();

}  // namespace korvela

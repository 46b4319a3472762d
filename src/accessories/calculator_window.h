// The calculator's window: title, frame, operator cell, display cell and the two shadows.
#pragma once

#include <string_view>

namespace korvela {

// The empty window with its shadows in the lower right corner.
void drawCalculator();
// The key in the operator cell: "=" for Enter, nothing for no key.
void writeOperatorCell(char key);
// The text in the display cell, from its second column.
void writeDisplay(std::string_view text);
// A value in the display cell, right-aligned with six decimals.
void writeDisplayValue(double value);

}  // namespace korvela

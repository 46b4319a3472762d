// The screen blanker: stars on black until a key.
#pragma once

namespace korvela {

void blankScreen();

}  // namespace korvela

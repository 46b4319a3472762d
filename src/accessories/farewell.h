// The farewell picture drawn when the user leaves.
#pragma once

namespace korvela {

void showFarewellPicture();

}  // namespace korvela

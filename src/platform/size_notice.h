// The notice a terminal smaller than the screen shows instead of it.
#pragma once

#include <string>
#include <vector>

namespace korvela {

// The notice folded at its blanks onto as many lines as `columns` needs, or, where that does
// not fit in `rows` by `columns`, the size alone, cut to the width if it must be.
std::vector<std::wstring> sizeNoticeLines(int columns, int rows);

struct PlacedLine {
  int row = 0, column = 0;  // from 0, in the window
  std::wstring text;
};
// Those lines centred in a window of `columns` by `rows`, as every backend shows them.
std::vector<PlacedLine> sizeNoticePlaced(int columns, int rows);

}  // namespace korvela

/*
 * Folds the notice greedily into lines no wider than the window, falls back to the bare size when
 * they do not fit, and centres the result.
 */
#include "platform/size_notice.h"

#include <algorithm>
#include <string_view>

namespace korvela {

namespace {
constexpr std::wstring_view notice = L"Увеличьте окно терминала до 80×25";
constexpr std::wstring_view shortest = L"80×25";
}  // namespace

std::vector<std::wstring> sizeNoticeLines(int columns, int rows) {
  // A negative width becomes 0 here rather than a huge unsigned number.
  const auto width = static_cast<std::size_t>(columns > 0 ? columns : 0);
  std::vector<std::wstring> lines;
  bool fits = width > 0;
  // At width 20 this gives two lines, of 14 and 18 characters. A word wider than the window ends
  // the folding.
  for (std::size_t at = 0; fits && at < notice.size();) {
    auto end = notice.find(L' ', at);
    if (end == std::wstring_view::npos) end = notice.size();
    const auto word = notice.substr(at, end - at);
    at = end + 1;
    if (word.size() > width)
      fits = false;
    else if (!lines.empty() && lines.back().size() + 1 + word.size() <= width)
      lines.back().append(L" ").append(word);
    else
      lines.emplace_back(word);
  }
  if (fits && static_cast<int>(lines.size()) <= rows) return lines;
  if (width == 0 || rows <= 0) return {};
  // Width 3 leaves "80×".
  return {std::wstring(shortest.substr(0, width))};
}

std::vector<PlacedLine> sizeNoticePlaced(int columns, int rows) {
  auto lines = sizeNoticeLines(columns, rows);
  // Rounds down, so an odd spare row falls below: 3 lines in 10 rows start at row 3.
  const int top = std::max(0, (rows - static_cast<int>(lines.size())) / 2);
  std::vector<PlacedLine> placed;
  for (auto& line : lines) {
    const int column = std::max(0, (columns - static_cast<int>(line.size())) / 2);
    placed.push_back({top + static_cast<int>(placed.size()), column, std::move(line)});
  }
  return placed;
}

}  // namespace korvela

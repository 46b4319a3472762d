/*
 * Checks how the notice asking for a larger terminal is folded at its blanks to a given width, and
 * how it shrinks to the bare size when the folded lines are too many or a word is too wide. The
 * full text has 33 characters, so 32 columns already need two lines.
 */
#include "platform/size_notice.h"

#include <gtest/gtest.h>

namespace korvela {
namespace {

TEST(SizeNotice, FoldsOntoTheLinesTheWidthNeedsThenShrinksToTheSize) {
  using Lines = std::vector<std::wstring>;
  struct Case {
    int columns;
    int rows;
    Lines lines;
  };
  const Case cases[] = {
      {79, 24, {L"Увеличьте окно терминала до 80×25"}},
      {33, 1, {L"Увеличьте окно терминала до 80×25"}},
      {32, 24, {L"Увеличьте окно терминала до", L"80×25"}},
      {20, 24, {L"Увеличьте окно", L"терминала до 80×25"}},
      {12, 24, {L"Увеличьте", L"окно", L"терминала до", L"80×25"}},
      {9, 4, {L"Увеличьте", L"окно", L"терминала", L"до 80×25"}},
      {9, 3, {L"80×25"}},  // four lines do not fit in three
      {32, 1, {L"80×25"}},
      {8, 24, {L"80×25"}},  // the longest word does not fit
      {3, 2, {L"80×"}},
      {0, 10, {}},
  };
  for (const auto& c : cases) {
    const auto lines = sizeNoticeLines(c.columns, c.rows);
    EXPECT_EQ(lines, c.lines) << c.columns << "x" << c.rows;
    // The lines are wide strings, so size() counts each Cyrillic letter once, not as two UTF-8
    // bytes.
    for (const auto& line : lines)
      EXPECT_LE(line.size(), static_cast<std::size_t>(c.columns));
  }
}

}  // namespace
}  // namespace korvela

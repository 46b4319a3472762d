/*
 * Holds the title screen's fixed texts and checks their lengths at compile time, because
 * showTitleScreen places them by column.
 */
#include "shell/credits.h"

#include "platform/cp866.h"

namespace korvela {

namespace {
constexpr std::array<std::string_view, 3> table = {
    " Время и скорость капания для каждого флакона"_cp,
    "Цифры - подспорье: их проверяет врач, сестра."_cp,
    "Программа для врачей и сестер. Расчет при 20."_cp,
};
// Entries are cut out by position: 32 to 44 of the third row give «Расчет при 20», which the
// suffix then follows.
static_assert(table[0].size() == creditRowLength && table[1].size() == creditRowLength &&
              table[2].size() == creditRowLength);

constexpr auto label = " Расчет длительности и скорости капельниц одна за другой"_cp;
// The box is drawn 56 wide inside; another length would shift its right border.
static_assert(label.size() == 56);
constexpr auto titleLine = "   =КОРВЕЛА=  график капельниц    "_cp;
static_assert(titleLine.size() == 34);
constexpr auto suffix = " кап./мл."_cp;
static_assert(suffix.size() == 9);
}  // namespace

const std::array<std::string_view, 3>& creditTable() {
  return table;
}
std::string_view creditLabel() {
  return label;
}
std::string_view creditTitleLine() {
  return titleLine;
}
std::string_view creditSuffix() {
  return suffix;
}

}  // namespace korvela

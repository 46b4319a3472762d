// The error trap: where every failure ends up. Thirteen numbers are explained and the program
// starts over at the title screen; every other number is a crash, recorded in the crash log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvela {

inline constexpr std::string_view crashLogName = "kor-!!!!.err";

// Handles failure `number` raised at `line`. Returns when the program is to start over; ends the
// program for a crash.
void errorTrap(int number, int line);

// The 31 lines of a crash record for the visible page, without their line ends.
std::vector<std::string> crashRecordLines(int number, int line);

}  // namespace korvela

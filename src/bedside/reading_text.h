// The texts of a bedside reading and its two ways, the same on the panel and on the sheet
// (CP866).
#pragma once

#include <string>
#include <vector>

#include "bedside/reading.h"

namespace korvela {

// "20 мин", "1 ч 36 мин".
std::string minutesText(long long minutes);

// The reading against the plan: time, drip, mL left and planned, behind or ahead.
std::string readingText(const ReadingFigures& f);
// Way А's change of the whole rate, " (+11 %)": whole as a rule, to one decimal near the 25 %
// limit so that a change beyond it never reads 25; empty when it rounds to 0.
std::string percentChangeText(const WayA& a);
// Way А and way Б in a sentence each; the chosen one begins with "*".
std::string wayAText(const ReadingFigures& f, ReadingWay chosen);
std::string wayBText(const ReadingFigures& f, ReadingWay chosen);
// The warnings of both ways, one line each: informational, they never stop a way.
std::vector<std::string> readingWarningLines(const ReadingFigures& f);
// The clock times of row `number` as the way has it: the reading's drip hanging before its
// planned start starts at the reading, marked "*" as the reading's drip is.
std::string rowSpanText(const BedsideDrip& row, int number, const ReadingFigures& f);
// The three sentences, each cut at ", " into lines of at most `width`
// characters; a cut line goes on indented by four.
std::vector<std::string> readingLines(const ReadingFigures& f, ReadingWay chosen, int width);

}  // namespace korvela

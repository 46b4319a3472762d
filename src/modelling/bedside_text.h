// The texts of the bedside figures, the same on the panel and on the sheet (CP866).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modelling/bedside.h"
#include "platform/terminal.h"

namespace korvela {

// A figure in a numeric picture without its leading blanks, for figures inside a sentence.
std::string figureText(std::string_view picture, double value);
// A figure in a numeric picture, or dashes as wide as the picture where there is none (a drip
// that does not run at its whole rate).
std::string figureOrDashes(std::string_view picture, std::optional<double> value);
// "08:00", or "02:00 +1" on a later day than the start.
std::string clockText(ClockTime time);
// "08:00 - 14:00", "20:00 - 02:00 +1".
std::string spanText(const BedsideDrip& drip);
// "23.12.2026".
std::string dateText(CalendarDate date);
// "при 20 кап/мл".
std::string factorText(int factor);
// "№ 1, 3", or "все капельницы" when the list holds every drip.
std::string dripListText(const std::vector<int>& drips, int dripCount);
// What a warning says, before the drips it concerns.
std::string_view warningText(BedsideWarning warning);
// The warnings that concern any drip, one line each: the text, then the drips.
std::vector<std::string> warningLines(const BedsideFigures& figures);
// The end of the sequence with every drip at its whole rate, against the planned end.
std::string wholeDropCheckText(const BedsideFigures& figures);
// How long each drip really runs at its whole rate, `perLine` drips a line after the label.
std::vector<std::string> wholeRateMinutesLines(const BedsideFigures& figures, int perLine);

}  // namespace korvela

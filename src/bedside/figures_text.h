// The texts of the bedside figures, the same on the panel and on the sheet (CP866).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bedside/figures.h"
#include "platform/calendar_date.h"

namespace korvela {

// A whole number as its digits, with no position kept for a sign: "-12" for a negative one.
std::string digits(long long n);
// A figure in a numeric picture without its leading blanks, for figures inside a sentence.
std::string figureText(std::string_view picture, double value);
std::string figureText(std::string_view picture, Rational value);
// A figure in a numeric picture, or dashes as wide as the picture where there is none (a drip
// that does not run at its whole rate).
std::string figureOrDashes(std::string_view picture, std::optional<Rational> value);
// Whether the drops in 15 s at the whole rate are given: not below 4 drops a minute, where fewer
// than one falls in 15 s (never 0 for a drip that runs).
bool dropsPer15SecondsGiven(const BedsideDrip& drip);
// Whether the seconds from drop to drop at the whole rate are given: not for a drip that does not
// run, nor below 0.1 s (above 600 drops a minute), where the drops are a stream that cannot be
// timed.
bool secondsPerDropGiven(const BedsideDrip& drip);
// Drops in 15 s in "###", seconds from drop to drop in "##.#"; dashes where they are not given.
std::string dropsPer15SecondsText(const BedsideDrip& drip);
std::string secondsPerDropText(const BedsideDrip& drip);

// A text that begins at a column (CP866: one byte a column).
struct PlacedText {
  int column;
  std::string text;
};
// The texts at their columns as one line, when each ends before the next begins and the last by
// `lastColumn`; nothing when one is too wide for its place.
std::optional<std::string> atTheirColumns(const std::vector<PlacedText>& texts, int lastColumn);
// The texts one after another, a blank apart, from the first one's column, on as many lines as
// it takes to end each by `lastColumn`; a further line begins at `indent`.
std::vector<std::string> oneAfterAnother(const std::vector<PlacedText>& texts, int indent,
                                         int lastColumn);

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

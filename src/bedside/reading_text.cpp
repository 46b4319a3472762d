/*
 * Turns the figures of a reading into Russian sentences and warning lines, keeping no state of its
 * own. readingLines collects the sentence of the reading and of each way and cuts them to a width.
 * The cutter breaks at ", ", so the commas written into the sentences are also their possible line
 * ends. Fractions are rounded as they are written, and a difference that rounds to nothing is
 * worded as none, so that words and digits agree.
 */
#include "bedside/reading_text.h"

#include "bedside/figures_text.h"
#include "console/strings.h"
#include "platform/cp866.h"

namespace korvela {

namespace {

std::string tenthsText(Rational value) {
  return figureText("######.#", value);
}

// Both marks are two characters wide, so the sentences of the two ways stay aligned whichever is
// chosen.
std::string_view chosenMark(ReadingWay way, ReadingWay chosen) {
  return way == chosen ? "* " : "  ";
}

// Parts joined by ", " and cut between parts where a line would grow past `width`.
std::vector<std::string> cutAtCommas(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t from = 0;
  while (from < text.size()) {
    auto at = text.find(", ", from);
    // The part keeps its comma but not the blank after it: "a, b" gives "a," and then "b". The
    // blank comes back only when parts share a line, so a cut line ends in its comma.
    const std::string part =
        text.substr(from, at == std::string::npos ? std::string::npos : at + 1 - from);
    from = at == std::string::npos ? text.size() : at + 2;
    const std::string candidate = line.empty() ? part : line + " " + part;
    // A part is never split, so one wider than `width` stands whole on its own line. CP866 has one
    // byte to a character, which lets size() count columns; the indent of a continued line counts
    // too.
    if (!line.empty() && static_cast<int>(candidate.size()) > width) {
      lines.push_back(line);
      line = "    " + part;
    } else {
      line = candidate;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

// Takes a magnitude, with the direction put in words by the caller: a negative number would fall
// into the branch for less than an hour. 60 gives "1 ч 0 мин".
std::string minutesText(long long minutes) {
  if (minutes < 60) return joined({digits(minutes), " мин"_cp});
  return joined({digits(minutes / 60), " ч "_cp, digits(minutes % 60), " мин"_cp});
}

std::string readingText(const ReadingFigures& f) {
  std::string text = joined({"Замер "_cp, clockText(f.time), " № "_cp, digits(f.reading.drip),
                             ": "_cp, tenthsText(f.reading.millilitresLeft()), " мл (план "_cp,
                             tenthsText(f.plannedLeft), "), "_cp});
  // Empty after its end: when it ended is not known, only that it was by the reading.
  if (f.b.endedByTheReading) return text + std::string("кончилась не позже замера"_cp);
  const std::string early = f.readBeforeItsStart ? std::string(", начата раньше плана"_cp) : "";
  // The difference as it will be shown, in tenths: one too small to show counts as none, and the
  // time alone then decides.
  const long long behind = shownTenths(f.behind);
  if (behind == 0 && f.behindMinutes == 0) return joined({text, "как по плану"_cp, early});
  // The volume gives the direction whenever it shows; otherwise the minutes do. With 0 mL and -20
  // minutes the text is "впереди на 20 мин".
  const bool late = behind != 0 ? behind > 0 : f.behindMinutes > 0;
  const Rational magnitude = behind > 0 ? f.behind : Rational{0} - f.behind;
  const long long minutes = f.behindMinutes < 0 ? -f.behindMinutes : f.behindMinutes;
  // A full bottle hung early is ahead by time alone.
  const std::string millilitres = behind != 0 ? joined({tenthsText(magnitude), " мл, "_cp}) : "";
  return joined(
      {text, late ? "отстает на "_cp : "впереди на "_cp, millilitres, minutesText(minutes), early});
}

// Rounds in up to three steps, each taken only when the one before would hide that the limit is
// passed. The sign is set apart first, so a rise and a fall of the same size round alike.
std::string percentChangeText(const WayA& a) {
  if (!a.percentChange) return {};
  const Rational change = *a.percentChange;
  const std::string sign = change > Rational{0} ? "+" : "-";
  const Rational magnitude = change < Rational{0} ? Rational{0} - change : change;
  const long long whole = roundedUnits(magnitude, 0);
  if (whole == 0) return {};
  // 11 % or 26 % is shown whole. 25.3 % is a big change that rounds to 25, so it goes on to the
  // tenths.
  if (!a.bigChange || whole > bigRateChangePercent)
    return joined({" (", sign, digits(whole), " %)"});
  // 25.3 % gives 253 tenths, above 250, and reads 25.3.
  const long long tenths = roundedUnits(magnitude, 1);
  if (tenths > bigRateChangePercent * 10)
    return joined({" (", sign, digits(tenths / 10), ".", digits(tenths % 10), " %)"});
  // Even the tenths read 25.0, as for 25.02 %, so the limit is named in words instead of a figure.
  return joined({" (больше "_cp, sign, digits(bigRateChangePercent), " %)"});
}

std::string wayAText(const ReadingFigures& f, ReadingWay chosen) {
  const std::string head = joined({chosenMark(ReadingWay::finishOnTime, chosen), "А в срок: "_cp});
  switch (f.aNotOffered) {
    case WayANotOffered::plannedEndPassed:
      return joined({head, "нельзя, плановый конец капельницы прошел"_cp});
    case WayANotOffered::nothingLeft:
      return joined({head, "нельзя, во флаконе ничего не осталось"_cp});
    case WayANotOffered::none:
      break;
  }
  const WayA& a = f.a;
  std::string text = joined({head, tenthsText(a.millilitresPerHour), " мл/ч, "_cp,
                             digits(a.wholeDropsPerMinute), " кап/мин"_cp});
  // Brings its own leading blank, or is empty, so it is appended without a separator.
  text += percentChangeText(a);
  // Dashes where the panel's rows and the sheet have them; the count as wide as it is.
  text += joined(
      {", "_cp, dropsPer15SecondsGiven(a) ? digits(a.dropsPer15Seconds) : std::string("--"),
       " за 15 с, "_cp, secondsPerDropGiven(a) ? tenthsText(*a.secondsPerDrop) : std::string("--"),
       " с, "_cp});
  // The end at the whole rate, as the nurse will count it.
  if (!a.wholeRateEnd) return text + std::string("не пойдет"_cp);
  return joined({text, "конец "_cp, clockText(*a.wholeRateEnd)});
}

std::string wayBText(const ReadingFigures& f, ReadingWay chosen) {
  const std::string head =
      joined({chosenMark(ReadingWay::keepTheRate, chosen), "Б с той же скоростью: "_cp});
  if (f.bNotOffered == WayBNotOffered::doesNotRun)
    return joined({head, "нельзя, капельница при 0 кап/мин не пойдет"_cp});
  const WayB& b = f.b;
  // Drips are numbered from 1, the clock times of way Б from 0.
  const auto k = static_cast<std::size_t>(f.reading.drip - 1);
  std::string text;
  if (b.endedByTheReading) {
    text = joined(
        {head, "№ "_cp, digits(f.reading.drip), " кончилась не позже "_cp, clockText(f.time)});
    // The last drip: the whole sequence is over by the reading.
    if (b.starts.size() == static_cast<std::size_t>(f.reading.drip)) return text;
    text += joined({", следующие с замера, все до "_cp, clockText(b.sequenceEnd)});
  } else {
    text = joined({head, "№ "_cp, digits(f.reading.drip), " до "_cp, clockText(b.ends[k]),
                   ", все до "_cp, clockText(b.sequenceEnd)});
  }
  // Reached only when some drip still has an end to tell: an emptied last drip has returned above,
  // with no difference named.
  if (b.endDifference == 0) return text + std::string(", как по плану"_cp);
  const long long magnitude = b.endDifference < 0 ? -b.endDifference : b.endDifference;
  return joined(
      {text, ", на "_cp, minutesText(magnitude), b.endDifference > 0 ? " позже"_cp : " раньше"_cp});
}

// A way that is not offered adds no warnings, as its figures are not shown either. The letter in
// front tells the two ways apart, since both can give a warning at once.
std::vector<std::string> readingWarningLines(const ReadingFigures& f) {
  std::vector<std::string> lines;
  if (f.aNotOffered == WayANotOffered::none) {
    for (const auto warning : f.a.warnings)
      lines.push_back(joined({"А: "_cp, warningText(warning)}));
    if (f.a.bigChange)
      lines.push_back(joined({"А: изменение скорости больше 25 % - согласуйте с врачом"_cp}));
  }
  if (f.bNotOffered == WayBNotOffered::none && f.b.longerThanADay)
    lines.push_back(joined({"Б: "_cp, warningText(BedsideWarning::longerThanADay)}));
  return lines;
}

// The star makes the text one character longer than the plain span, which the column of the caller
// has to allow for.
std::string rowSpanText(const BedsideDrip& row, int number, const ReadingFigures& f) {
  const bool fromTheReading = number == f.reading.drip && f.readBeforeItsStart;
  return (fromTheReading ? "*" : "") + spanText(row);
}

std::vector<std::string> readingLines(const ReadingFigures& f, ReadingWay chosen, int width) {
  std::vector<std::string> lines;
  // The vector that cutAtCommas returns lives until the inner loop ends, so its lines can be moved
  // out rather than copied.
  for (const auto& text : {readingText(f), wayAText(f, chosen), wayBText(f, chosen)})
    for (auto& line : cutAtCommas(text, width))
      lines.push_back(std::move(line));
  return lines;
}

}  // namespace korvela

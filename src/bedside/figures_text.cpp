/*
 * Puts the computed figures into words and columns. Numbers go through numeric pictures, either
 * trimmed for a sentence or kept at full width with dashes where there is no figure. Clock, date
 * and drip-list texts are the pieces from which the warnings and the whole-drop check are joined,
 * and two layout helpers place ready texts on one line or on several.
 */
#include "bedside/figures_text.h"

#include "console/picture.h"
#include "console/strings.h"
#include "platform/cp866.h"

namespace korvela {

namespace {

// Keeps the last two digits of a number that must not be negative: 5 gives "05".
std::string twoDigits(int n) {
  return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}
}  // namespace

std::string digits(long long n) {
  return std::to_string(n);
}

std::string figureText(std::string_view picture, double value) {
  return std::string(trimmed(pictureText(picture, value)));
}

std::string figureText(std::string_view picture, Rational value) {
  return std::string(trimmed(pictureText(picture, value)));
}

std::string figureOrDashes(std::string_view picture, std::optional<Rational> value) {
  if (value) return pictureText(picture, *value);
  // Blanks and two dashes fill the picture's width, " --" for "###"; a picture under two
  // characters would make the subtraction wrap round.
  return std::string(picture.size() - 2, ' ') + "--";
}

// Judged on the rate, not on dropsPer15Seconds: 3 drops a minute gives (3 + 2) / 4 = 1 there,
// though only 0.75 falls.
bool dropsPer15SecondsGiven(const BedsideDrip& drip) {
  constexpr int fewest = 4;  // drops a minute for one in 15 s
  return drip.wholeDropsPerMinute >= fewest;
}

bool secondsPerDropGiven(const BedsideDrip& drip) {
  return drip.secondsPerDrop && *drip.secondsPerDrop >= Rational(1, 10);
}

std::string dropsPer15SecondsText(const BedsideDrip& drip) {
  if (!dropsPer15SecondsGiven(drip)) return figureOrDashes("###", std::nullopt);
  return pictureText("###", Rational(drip.dropsPer15Seconds));
}

std::string secondsPerDropText(const BedsideDrip& drip) {
  if (!secondsPerDropGiven(drip)) return figureOrDashes("##.#", std::nullopt);
  return pictureText("##.#", *drip.secondsPerDrop);
}

std::optional<std::string> atTheirColumns(const std::vector<PlacedText>& texts, int lastColumn) {
  std::string line;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int end = texts[i].column + static_cast<int>(texts[i].text.size()) - 1;
    // One column stays blank before the next text: 10 characters at column 5 end at 14, so the
    // next may begin at 16. The texts must therefore come in column order.
    const int limit = i + 1 < texts.size() ? texts[i + 1].column - 2 : lastColumn;
    if (end > limit) return std::nullopt;
    // This only pads: the check on the text before has kept the line shorter.
    line.resize(static_cast<std::size_t>(texts[i].column - 1), ' ');
    line += texts[i].text;
  }
  return line;
}

std::vector<std::string> oneAfterAnother(const std::vector<PlacedText>& texts, int indent,
                                         int lastColumn) {
  std::vector<std::string> lines;
  if (texts.empty()) return lines;
  lines.push_back(std::string(static_cast<std::size_t>(texts.front().column - 1), ' '));
  bool first = true;
  for (const auto& t : texts) {
    std::string& line = lines.back();
    // The joining blank counts: 60 + 1 + 20 = 81 breaks a line limited to 80. The first text stays
    // on its line whatever its width, and a later one that is too wide still gets a line.
    if (!first && static_cast<int>(line.size() + 1 + t.text.size()) > lastColumn)
      lines.push_back(std::string(static_cast<std::size_t>(indent - 1), ' ') + t.text);
    else
      line += (first ? "" : " ") + t.text;
    first = false;
  }
  return lines;
}

std::string clockText(ClockTime time) {
  std::string text = twoDigits(time.hour) + ":" + twoDigits(time.minute);
  if (time.day > 0) text += " +" + digits(time.day);
  return text;
}

std::string spanText(const BedsideDrip& drip) {
  return clockText(drip.startClock) + " - " + clockText(drip.endClock);
}

std::string dateText(CalendarDate date) {
  return twoDigits(date.day) + "." + twoDigits(date.month) + "." + digits(date.year);
}

std::string factorText(int factor) {
  return joined({"при "_cp, digits(factor), " кап/мл"_cp});
}

std::string dripListText(const std::vector<int>& drips, int dripCount) {
  // Only sizes are compared, so the list must not hold a drip twice. A plan of one drip keeps its
  // number.
  if (static_cast<int>(drips.size()) == dripCount && dripCount > 1)
    return joined({"все капельницы"_cp});
  std::string text = joined({"№"_cp});
  for (std::size_t i = 0; i < drips.size(); ++i)
    text += (i == 0 ? " " : ", ") + digits(drips[i]);
  return text;
}

std::string_view warningText(BedsideWarning warning) {
  switch (warning) {
    case BedsideWarning::longerThanADay:
      return "Висит дольше 24 час.: смените систему"_cp;
    case BedsideWarning::stopped:
      return "0 кап/мин: капельница не пойдет"_cp;
    case BedsideWarning::tooSlowToCount:
      return "Меньше 3 кап/мин: лучше насос-дозатор"_cp;
    case BedsideWarning::fast:
      return "Больше 200 мл/ч, проверьте назначение"_cp;
  }
  return {};
}

std::vector<std::string> warningLines(const BedsideFigures& figures) {
  std::vector<std::string> lines;
  const int count = static_cast<int>(figures.drips.size());
  for (auto warning : bedsideWarnings) {
    // A drip can stand in more than one line, for example when it is both stopped and longer than
    // a day.
    const auto drips = figures.dripsWarned(warning);
    if (!drips.empty())
      lines.push_back(joined({warningText(warning), ": ", dripListText(drips, count)}));
  }
  return lines;
}

std::string wholeDropCheckText(const BedsideFigures& figures) {
  const auto difference = figures.endDifference();
  // The difference and the whole-rate end are empty together, so after this return the end can be
  // dereferenced.
  if (!difference) return joined({"При целых каплях: капельница при 0 кап/мин не пойдет."_cp});
  const std::string planned = clockText(figures.plannedEnd());
  const std::string real = clockText(*figures.wholeRateEnd());
  if (*difference == 0) return joined({"При целых каплях конец в "_cp, real, ", как по плану."_cp});
  // The difference is the real end less the planned one, so -3 turns into 3 minutes early.
  const long long early = -*difference;
  return joined({"При целых каплях конец в "_cp, real, " вместо "_cp, planned, ": на "_cp,
                 digits(early > 0 ? early : -early), " мин "_cp,
                 early > 0 ? "раньше."_cp : "позже."_cp});
}

std::vector<std::string> wholeRateMinutesLines(const BedsideFigures& figures, int perLine) {
  const std::string_view label = "Идут, мин:"_cp;
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < figures.drips.size(); ++i) {
    // With `perLine` 3, drips 1, 4 and 7 begin lines; those after the first start with blanks as
    // wide as the label, which keeps the figures in columns. `perLine` must be above 0.
    if (i % static_cast<std::size_t>(perLine) == 0)
      lines.push_back(i == 0 ? std::string(label) : std::string(label.size(), ' '));
    const auto& real = figures.drips[i].wholeRateMinutes;
    lines.back() += joined(
        {" ", pictureText("##", static_cast<float>(i + 1)), ") ", figureOrDashes("####.#", real)});
  }
  return lines;
}

}  // namespace korvela

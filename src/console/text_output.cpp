/*
 * Sends text, numbers and pictures either to the screen or to an open file, chosen by whether the
 * target's file number is 0. Plain text and numbers go through writeChecked, which may move to a
 * new row first; pictures bypass that check. The screen position comes from the shared console
 * state and is read afresh for each text, so the order of calls decides the layout.
 */
#include "console/text_output.h"

#include <string>

#include "console/console_state.h"
#include "console/files.h"
#include "console/numbers.h"
#include "console/picture.h"
#include "console/screen.h"

namespace korvela {

namespace {
void drawWithoutFitCheck(std::string_view text) {
  // The cast keeps bytes above 127 positive where char is signed.
  for (char c : text)
    detail::drawCharacter(static_cast<std::uint8_t>(c));
}

// On the screen a text that will not fit the rest of the row starts on a new one; a file takes
// every text as it is.
void writeChecked(std::string_view text, OutputTarget target) {
  if (target.fileNumber != 0) return detail::writeToFile(target.fileNumber, text);
  const auto column = detail::state().column;
  const auto left = static_cast<std::size_t>(screenColumns + 1 - column);
  // At column 1 the whole row is already free, so a longer text starts there rather than leaving
  // an empty row.
  if (!text.empty() && column != 1 && text.size() > left) detail::screenNewLine();
  drawWithoutFitCheck(text);
}

template <typename Number>
void writeNumberOf(Number value, OutputTarget target) {
  // The blank is joined on before the check, so it counts towards the fit: digits that exactly
  // fill the row still move to the next.
  writeChecked(numberText(value) + ' ', target);
}

template <typename Number>
void writePictureOf(std::string_view picture, Number value, OutputTarget target) {
  const auto text = pictureText(picture, value);
  if (target.fileNumber != 0) return detail::writeToFile(target.fileNumber, text);
  drawWithoutFitCheck(text);
}
}  // namespace

void writeText(std::string_view text, OutputTarget target) {
  writeChecked(text, target);
}

void newLine(OutputTarget target) {
  if (target.fileNumber != 0) return detail::fileNewLine(target.fileNumber);
  detail::screenNewLine();
}

void writeLine(std::string_view text, OutputTarget target) {
  writeText(text, target);
  newLine(target);
}

void writeNumber(std::int16_t value, OutputTarget target) {
  writeNumberOf(value, target);
}
void writeNumber(std::int32_t value, OutputTarget target) {
  writeNumberOf(value, target);
}
void writeNumber(float value, OutputTarget target) {
  writeNumberOf(value, target);
}
void writeNumber(double value, OutputTarget target) {
  writeNumberOf(value, target);
}

void writePicture(std::string_view picture, float value, OutputTarget target) {
  writePictureOf(picture, value, target);
}
void writePicture(std::string_view picture, double value, OutputTarget target) {
  writePictureOf(picture, value, target);
}

}  // namespace korvela

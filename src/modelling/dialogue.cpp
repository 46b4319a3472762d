#include "modelling/dialogue.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "accessories/farewell.h"
#include "accessories/help_topics.h"
#include "console/console.h"
#include "console/strings.h"
#include "console/widgets.h"
#include "modelling/resultscreen.h"
#include "modelling/screen_keys.h"

namespace korvela {

InfusionPlan infusionPlan;

namespace {

struct Question {
  std::string prompt;
  int width;
  HelpTopic topic;
  bool wholeNumber;  // taken rounded down
  float lowest;
  float highest;
};

// The answer's number as a 32-bit real, or nothing when it is out of that range: a number too
// large to store is wrong input like any other out of bounds, not an overflow of the program.
std::optional<float> singleValue(double value) {
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return std::nullopt;
  const auto single = static_cast<float>(value);
  if (std::isinf(single)) return std::nullopt;
  return single;
}

// Asks until an answer is valid; nothing when F10 asks to go back. The accessories and the
// wrong-input message come back to the same question on the clean background.
std::optional<float> ask(const Question& question) {
  for (;;) {
    copyPage(1, 0);
    bindLineInputKeys();
    std::string answer;
    InputBox(7, 5, 3, 5, 10, question.width, 3, question.prompt, answer);
    if (answer.size() == 1) {
      if (openAccessory(answer.front(), question.topic)) continue;
      if (answer.front() == markerF10) return std::nullopt;
    }
    auto value = singleValue(textNumber(answer));
    if (value && question.wholeNumber) value = floorOf(*value);
    if (value && *value >= question.lowest && *value <= question.highest) return value;
    showWrongInput();
  }
}

// Made when asked rather than as constants: clang 14 crashes evaluating a constant std::string
// made from a CP866 literal.
Question hoursQuestion() {
  return {std::string("Введите суммаpную длительность инфузии, в часах? "_cp),
          57,
          hoursHelp,
          true,
          1.0f,
          36.0f};
}
Question dripCountQuestion() {
  return {std::string("Сколько всего капельниц? "_cp), 31, dripCountHelp, true, 2.0f, 12.0f};
}

Question volumeQuestion(int drip) {
  return {joined({"Введите объем"_cp, numberText(static_cast<std::int16_t>(drip)),
                  drip == 3 ? "-ей"_cp : "-ой"_cp, " капельницы, в мл? "_cp}),
          drip >= 10 ? 49 : 48,
          volumeHelp,
          false,
          10.0f,
          9999.9f};
}

}  // namespace

void prepareBackground() {
  setTextMode();
  setColour(1, 13);
  clearScreen();
  setColour(15, 1);
  const std::string_view frame[3] = {" ╔═══════════════════════╗ "_cp,
                                     " ║                       ║ "_cp,
                                     " ╚═══════════════════════╝ "_cp};
  for (int r = 0; r < 3; ++r) {
    moveCursor(1 + r, 27);
    writeText(frame[r]);
  }
  moveCursor(2, 32);
  writeText("СИСТЕМА =КОРВЕЛА="_cp);
  drawStatusLine(StatusLineKind::result);
  copyPage(0, 1);
}

void runPlanner() {
  prepareBackground();
  infusionPlan = InfusionPlan{};
  auto state = DialogueState::askHours;
  int drip = 1;
  int lastDrip = 0;  // the count in force when the drip loop began
  for (;;) {
    switch (state) {
      case DialogueState::askHours:
        if (const auto hours = ask(hoursQuestion())) {
          infusionPlan.totalHours = *hours;
          state = DialogueState::askDripCount;
        } else {
          showFarewellPicture();
          endProgram();
        }
        break;
      case DialogueState::askDripCount:
        if (const auto count = ask(dripCountQuestion())) {
          infusionPlan.dripCount = *count;
          lastDrip = toInteger(*count);
          drip = 1;
          state = DialogueState::askVolume;
        } else {
          state = DialogueState::askHours;
        }
        break;
      case DialogueState::askVolume:
        if (const auto volume = ask(volumeQuestion(drip))) {
          infusionPlan.volume[static_cast<std::size_t>(drip)] = *volume;
          if (drip == lastDrip) {
            state = DialogueState::showResult;
          } else {
            ++drip;
          }
        } else if (--drip == 0) {
          state = DialogueState::askDripCount;
        }
        break;
      case DialogueState::showResult:
        showResultScreen(infusionPlan);
        drip = 1;
        state = DialogueState::askVolume;
        break;
    }
  }
}

}  // namespace korvela

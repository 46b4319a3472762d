#include "bedside/panel_question.h"

#include "accessories/help_topics.h"
#include "bedside/panel_view.h"
#include "console/console.h"
#include "console/widgets.h"
#include "modelling/screen_keys.h"

namespace korvela {

bool askOnThePanel(const InfusionPlan& plan, const DripSchedule& schedule, std::string_view prompt,
                   const std::function<bool(const std::string&)>& take, bool escapeLeaves,
                   const std::function<std::string(const std::string&)>& whyWrong) {
  const int width = static_cast<int>(prompt.size()) + 12;
  // What was typed before an accessory opened: the question comes back with it.
  std::string answer;
  for (;;) {
    drawBedsidePanel(plan, schedule);
    bindLineInputKeys();
    // The answer stays inside the box: up to its right frame, and no blanks for Tab. A function
    // key leaves what was typed as it was and ends the line with its marker after it.
    const LineRules rules{.longest = static_cast<std::size_t>(width) - 3 - prompt.size(),
                          .tabs = false,
                          .escapeLeaves = escapeLeaves,
                          .goesOn = true,
                          .keysKeepLine = true};
    if (!InputBox(7, 5, 3, 8, 20, width, 3, prompt, answer, rules)) return false;
    const char key = answer.empty() ? '\0' : answer.back();
    // F10 leaves, even after something typed: only the key gives its marker.
    if (key == markerF10) return false;
    if (openAccessory(key, bedsideHelp)) {
      answer.pop_back();
      continue;
    }
    if (take(answer)) return true;
    const auto reason = whyWrong ? whyWrong(answer) : std::string{};
    if (reason.empty())
      showWrongInput();
    else
      showWrongInput(reason);
    answer.clear();
  }
}

}  // namespace korvela

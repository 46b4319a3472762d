// The panel's small things: the start-time answer inside its box and no blanks for Tab, the
// highlights on a terminal without colours, and help where the help file lacks the topic.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "accessories/help_source.h"
#include "console/strings.h"
#include "platform/keys.h"
#include "platform/ncurses/colours.h"
#include "shell/startup.h"
#include "support/bedside_console.h"

namespace korvela {
namespace {

using testing::screenText;
using testing::text;

class BedsideSmallThings : public testing::BedsideConsole {
 protected:
  void SetUp() override {
    BedsideConsole::SetUp();
    typicalRoad();
    term.extended(scan::f5);
  }
};

TEST_F(BedsideSmallThings, TheStartAnswerStaysInsideItsBox) {
  term.extended(scan::f4).type(std::string(53, '1'));
  const auto typed = term.keysLeft();
  term.character(keyEnter).character(' ');
  // Tab between the hours and the minutes types nothing: the answer is 8:05.
  term.extended(scan::f4).type("8:").character(keyTab).type("05").character(keyEnter);
  run();
  const auto& box = term.shownAtKey(typed).text;  // as Enter was taken
  EXPECT_EQ(text(box, 9, 49, 59), "111111111║█") << "the answer ran over the frame";
  EXPECT_EQ(text(screenPage(0), 2, 21, 32), "Начало 08:05");
}

TEST_F(BedsideSmallThings, HighlightsStandOutWithoutColours) {
  term.setShowsColours(false);
  term.extended(scan::f6);  // 60 drops a mL: the factor is highlighted
  run();
  const auto at = [](int row, int column) {
    return static_cast<std::uint8_t>(testing::attributeAt(row, column));
  };
  const auto plain = monochromeStyle(at(2, 3));
  const auto factor = monochromeStyle(at(2, 44));
  EXPECT_EQ(text(screenPage(0), 2, 44, 56), "при 60 кап/мл");
  // The panel's grey shows reversed; the factor plain and bold, as a reversed red would not stand
  // out.
  EXPECT_TRUE(plain.reverse);
  EXPECT_FALSE(plain.bold);
  EXPECT_FALSE(factor.reverse) << "the factor shows plain against the reversed rest";
  EXPECT_TRUE(factor.bold) << "the factor shows bold";
}

TEST_F(BedsideSmallThings, HelpTheFileHereLacks) {
  // An older help file here with the original topics only, and no installed copy.
  std::ofstream("kor_help.dat", std::ios::binary) << [] {
    std::string s;
    for (int i = 0; i < lastOriginalHelpRecord; ++i)
      s += std::string(69, 'x') + "\r\n";
    return s;
  }();
  term.extended(scan::f1);
  run();
  EXPECT_EQ(text(screenPage(0), 6, 6, 53), "Помощи по этому экрану в файле kor_help.dat нет.")
      << "an empty help box";
}

}  // namespace
}  // namespace korvela

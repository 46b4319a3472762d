#include <gtest/gtest.h>

#include "shell/startup.h"
#include "support/golden_screen.h"
#include "support/scripted_console.h"

namespace korvela {
namespace {

class TitleScreen : public testing::ScriptedConsole {};

TEST_F(TitleScreen, DrawsTheBoxTheCreditsAndTheHintAndWaitsForAKey) {
  term.character('x');
  setCursorVisible(false);
  showTitleScreen();
  ASSERT_EQ(term.keysTaken(), 1u);
  // The screen the user saw when pressing the key is page 0 as it stands now.
  ASSERT_EQ(term.shownAtKey(0).text, screenPage(0));

  // The box of credits on black, the hint yellow on blue and the rest of the bar cyan on blue.
  EXPECT_TRUE(testing::isGoldenScreen(screenPage(0), "title"));
}

TEST_F(TitleScreen, AnUnboundFunctionKeyIsUsedUpAsAnExtendedKey) {
  term.extended(scan::f1).character('z');
  runUntilScriptEnds([] { showTitleScreen(); });
  // The initializer list keeps the leading zero byte, at which a C string would end. Reading z
  // next shows that neither byte of the pair was left behind.
  EXPECT_EQ(lastKey, std::string({'\0', static_cast<char>(scan::f1)}));
  EXPECT_EQ(readKeyNow(), "z");
}

TEST_F(TitleScreen, AKeyBoundToMarkerAndEnterLeavesTheEnterPending) {
  bindFunctionKey(1, std::string{markerF1, keyEnter});
  term.extended(scan::f1);
  runUntilScriptEnds([] { showTitleScreen(); });
  EXPECT_EQ(lastKey, std::string(1, markerF1));
  EXPECT_EQ(readKeyNow(), std::string(1, keyEnter));
}

TEST_F(TitleScreen, EveryStartResetsTheColourSchemeAndHidesTheCursor) {
  colourScheme = ColourScheme{1, 2, 3, 4};
  setCursorVisible(true);
  term.character(' ');
  runUntilScriptEnds([] { restartPoint(); });
  // Neither 7 nor 5 is among the seeded values, so the window colours can match only after a
  // reset.
  EXPECT_EQ(colourScheme.windowBackground, 7);
  EXPECT_EQ(colourScheme.windowFrame, 5);
  EXPECT_EQ(colourScheme.statusBackground, 1);
  EXPECT_EQ(colourScheme.statusForeground, 3);
  EXPECT_FALSE(term.shownAtKey(0).cursor.visible);
}

}  // namespace
}  // namespace korvela

/*
 * Drives the title screen through a scripted terminal and checks what it draws, which key it takes
 * and what a start resets. Keys are queued before the flow runs, because the flow itself waits for
 * them; afterwards the tests read page 0 cell by cell, or lastKey and the keys still pending. The
 * credit texts come from the program's own functions, so the tests pin their place and colours,
 * not their wording.
 */
#include <gtest/gtest.h>

#include "console/strings.h"
#include "shell/credits.h"
#include "shell/startup.h"
#include "support/scripted_console.h"

namespace korvela {
namespace {

using testing::rowText;

// Uses the first byte only, so the piece must be non-empty and a single CP866 character, as the
// result of _cp is for a box-drawing sign.
std::string repeat(std::string_view piece, int n) {
  return repeatedCharacter(n, piece[0]);
}

class TitleScreen : public testing::ScriptedConsole {};

TEST_F(TitleScreen, DrawsTheBoxTheCreditsAndTheHintAndWaitsForAKey) {
  term.character('x');
  setCursorVisible(false);
  showTitleScreen();
  ASSERT_EQ(term.keysTaken(), 1u);
  // The screen the user saw when pressing the key is page 0 as it stands now.
  ASSERT_EQ(term.shownAtKey(0).text, screenPage(0));

  const auto bar = "─"_cp;
  // Columns 14 to 71 are 58 cells: corner, 56 bars, corner. The narrower lower part is padded to
  // the same 58, as 11 + 1 + 34 + 1 + 11.
  EXPECT_EQ(rowText(3, 14, 71), joined({"┌"_cp, repeat(bar, 56), "┐"_cp}));
  EXPECT_EQ(rowText(4, 14, 71), joined({"│"_cp, creditLabel(), "│"_cp}));
  EXPECT_EQ(rowText(5, 14, 71), joined({"│"_cp, "      ", creditTable()[0], "     ", "│"_cp}));
  EXPECT_EQ(rowText(6, 14, 71), joined({"│"_cp, "      ", creditTable()[2].substr(31, 13),
                                        creditSuffix(), std::string(28, ' '), "│"_cp}));
  EXPECT_EQ(rowText(7, 14, 71), joined({"└"_cp, repeat(bar, 10), "┬"_cp, repeat(bar, 34), "┬"_cp,
                                        repeat(bar, 10), "┘"_cp}));
  EXPECT_EQ(rowText(8, 14, 71), joined({std::string(11, ' '), "│"_cp, creditTitleLine(), "│"_cp,
                                        std::string(11, ' ')}));
  EXPECT_EQ(rowText(9, 14, 71),
            joined({std::string(11, ' '), "└"_cp, repeat(bar, 34), "┘"_cp, std::string(11, ' ')}));
  for (int r : {1, 2, 10, 11, 24})
    EXPECT_EQ(rowText(r), std::string(80, ' ')) << r;
  for (int r = 3; r <= 9; ++r) {
    EXPECT_EQ(rowText(r, 1, 13), std::string(13, ' ')) << r;
    EXPECT_EQ(rowText(r, 72, 80), std::string(9, ' ')) << r;
  }
  for (int r = 1; r <= 24; ++r) {
    for (int c = 1; c <= 80; ++c)
      ASSERT_EQ(testing::attributeAt(r, c), 0x0E) << r << "," << c;
  }

  // 4 blanks, 39 characters and 37 blanks fill the 80 columns, which puts the hint in columns 5 to
  // 43.
  EXPECT_EQ(rowText(25),
            joined({"    ", "Когда прочтете, нажмите любую клавишу !"_cp, std::string(37, ' ')}));
  for (int c = 1; c <= 80; ++c) {
    // The hint yellow on blue, the rest of the bar cyan on blue.
    ASSERT_EQ(testing::attributeAt(25, c), (c >= 5 && c <= 43) ? 0x1E : 0x13) << c;
  }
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

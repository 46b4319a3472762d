#include "shell/startup.h"

#include <new>
#include <string>

#include "bedside/installation.h"
#include "console/console.h"
#include "console/strings.h"
#include "modelling/dialogue.h"
#include "shell/credits.h"
#include "shell/errortrap.h"

namespace korvela {

void showTitleScreen() {
  setTextMode();
  setColour(14, 0);
  clearScreen();

  const char bar = "─"_cp[0];
  const std::string blanks11(11, ' ');
  const std::string rows[7] = {
      joined({"┌"_cp, repeatedCharacter(56, bar), "┐"_cp}),
      joined({"│"_cp, creditLabel(), "│"_cp}),
      joined({"│"_cp, std::string(56, ' '), "│"_cp}),
      joined({"│"_cp, std::string(56, ' '), "│"_cp}),
      joined({"└"_cp, repeatedCharacter(10, bar), "┬"_cp, repeatedCharacter(34, bar), "┬"_cp,
              repeatedCharacter(10, bar), "┘"_cp}),
      joined({blanks11, "│"_cp, creditTitleLine(), "│"_cp, blanks11}),
      joined({blanks11, "└"_cp, repeatedCharacter(34, bar), "┘"_cp, blanks11}),
  };
  for (int i = 0; i < 7; ++i) {
    moveCursor(3 + i, 14);
    writeText(rows[i]);
  }

  const auto& credits = creditTable();
  for (int c = 0; c < 45; ++c) {
    moveCursor(5, 21 + c);
    writeText(credits[0].substr(static_cast<std::size_t>(c), 1));
  }
  // Each character is followed by the suffix at once; the next character overwrites its start.
  for (int entry = 32; entry <= 44; ++entry) {
    moveCursor(6, 21 + entry - 32);
    writeText(credits[2].substr(static_cast<std::size_t>(entry - 1), 1));
    writeText(creditSuffix());
  }

  setColour(3, 1);
  moveCursor(25, 1);
  writeText(std::string(80, ' '));
  setColour(14, 1);
  moveCursor(25, 5);
  writeText("Когда прочтете, нажмите любую клавишу !"_cp);
  waitKey();
}

void restartPoint() {
  colourScheme = ColourScheme{7, 5, 1, 3};
  setTextMode();
  setCursorVisible(false);
  showTitleScreen();
  runPlanner();
}

void startUp() {
  // F5 on the result screen, and the reading its changes drop, are the bedside panel's: a floor
  // above the result screen's, so they are set from here.
  installBedsidePanel();
  // The trap is armed before anything of the program runs: every failure from here on reaches it,
  // and a handled one starts over at the restart point. The built-in data and key strings are
  // constants.
  for (;;) {
    try {
      restartPoint();
    } catch (const Failure& failure) {
      errorTrap(failure.number(), failure.line());
    } catch (const std::bad_alloc&) {
      errorTrap(error::outOfMemory, 0);
    } catch (const std::exception&) {
      errorTrap(error::internalError, 0);  // a fault of the program itself, not of the user's data
    }
  }
}

}  // namespace korvela

// Where the program begins, and begins again after a handled failure.
#pragma once

namespace korvela {

// The program's entry: puts the bedside panel on the result screen, arms the error trap and
// enters restartPoint; ends only by ProgramEnd.
void startUp();
// Sets the colour scheme, prepares the text screen, shows the title and hands over to planning.
void restartPoint();
void showTitleScreen();

}  // namespace korvela

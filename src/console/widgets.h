// The shared screen widgets: frames, the input box, the message box and the key-hint lines.
// None saves what it covers; each leaves the colours as its last step set them.
#pragma once

#include <string>
#include <string_view>

#include "console/line_editor.h"

namespace korvela {

struct WindowGeometry {
  int top = 1;
  int left = 1;
  int width = 2;   // both corners included
  int height = 2;  // both borders included
};
extern WindowGeometry windowGeometry;

enum class StatusLineKind { result, input, help };

// A double frame, blank inside, `width` and `height` with both borders, in the current colours.
void drawFrameShape(int top, int left, int width, int height);
// The double frame of windowGeometry in the colour scheme's window colours.
void drawFrame();
// A framed one-line prompt with a shadow; `answer` gets the line typed, under `rules`. False
// when Esc left it (where the rules let it): `answer` is left as it was then.
bool InputBox(int frameBackground, int frameForeground, int promptBackground, int top, int left,
              int width, int shadowOffset, std::string_view prompt, std::string& answer,
              const LineRules& rules = {});
// Four tones and the fixed warning box on rows 11-15; the caller writes its two lines.
void MessageBox();
void showWrongInput();
// The same box with `reason` centred in place of its second line, cut to the box's width.
void showWrongInput(std::string_view reason);
// Repaints row 25 with the key hints of a kind.
void drawStatusLine(StatusLineKind kind);

}  // namespace korvela

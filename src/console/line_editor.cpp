// Interim: the full editor replaces this.
#include "console/line_editor.h"

#include "console/console_state.h"
#include "console/keyboard.h"
#include "console/keys.h"

namespace korvela {

std::string readLine() {
  std::string line;
  for (;;) {
    const auto key = takeKey(true);
    if (key.size() == 1 && key[0] == keyEnter) break;
    if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32) {
      line += key;
      detail::drawCharacter(static_cast<std::uint8_t>(key[0]));
    }
  }
  detail::screenNewLine();
  return line;
}

}  // namespace korvela

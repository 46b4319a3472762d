// The keys the page offers for a screen: those its hint line names, read from the hint lines the
// program draws.
#include "platform/web/hint_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/cp866.h"

namespace korvela {
namespace {

// Copies the keys into strings so that a row's result compares directly with the expected list.
std::vector<std::string> keysOf(std::string_view row) {
  const auto keys = hintLineKeys(row);
  return {keys.begin(), keys.end()};
}

// The keys come in the order the line names them, under the names browsers use for key events: Esc
// becomes Escape, PgUp becomes PageUp and ← becomes ArrowLeft. A line that names no key gives an
// empty list.
TEST(HintKeys, TheKeysEachScreensHintLineNames) {
  struct Case {
    std::string_view row;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"    Когда прочтете, нажмите любую клавишу !"_cp, {}},
      {"←/→-влево/впpаво ↑/↓-выбоp Esc/F10-выход F1-Help F2-гасить F3-калькул. F9-печать"_cp,
       {"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Escape", "F10", "F1", "F2", "F3",
        "F9"}},
      {"F1-Help  F2-гашение экpана  F3-калькулятоp  Enter-ввод  F10-выход назад"_cp,
       {"F1", "F2", "F3", "Enter", "F10"}},
      {"↑/↓/Home/End/PgUp/PgDn-движ.по тексту Esc/F10-выход F2-гас.экpан F3-калькулятоp"_cp,
       {"ArrowUp", "ArrowDown", "Home", "End", "PageUp", "PageDown", "Escape", "F10", "F2", "F3"}},
      {"Esc/F10-выход F1-Help F2-гас. F3-кальк F4-нач. F6-кап/мл F7-замер F8-А/Б F9-печ."_cp,
       {"Escape", "F10", "F1", "F2", "F3", "F4", "F6", "F7", "F8", "F9"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(keysOf(c.row), c.keys) << cp866ToUtf8(c.row);
}

// A letter or digit touching a name spoils it, so F11 does not give F1 and Endless does not give
// End. A hyphen or slash ends a name, so "Home-" counts, and "F1/F1" names one key twice but lists
// it once.
TEST(HintKeys, ANameInsideAWordIsNone) {
  EXPECT_EQ(keysOf("Endless F11 F1x xEsc Entered Home-"), std::vector<std::string>{"Home"});
  EXPECT_EQ(keysOf("F1F2 F1/F1"), std::vector<std::string>{"F1"});
}

}  // namespace
}  // namespace korvela

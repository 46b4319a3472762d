// Terminfo strings carry padding, `$<5>`, that only tputs understands; bytes written straight to
// the terminal (from a signal handler, for instance) must not carry it.
#pragma once

#include <string>
#include <string_view>

namespace korvela {

// The string without its padding: `$<` a number, perhaps with a decimal point, then optionally
// `*` and `/`, then `>`. Anything else that starts with `$<` is kept as it is.
std::string withoutPadding(std::string_view capability);

}  // namespace korvela

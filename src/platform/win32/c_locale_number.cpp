#include "platform/c_locale_number.h"

#include <stdlib.h>

namespace korvela {

double numberInCLocale(const std::string& text) {
  // MinGW's own strtod (gdtoa): correctly rounded, and the program never sets a locale there.
  return ::__mingw_strtod(text.c_str(), nullptr);
}

}  // namespace korvela

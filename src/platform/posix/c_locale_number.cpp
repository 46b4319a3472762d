/*
 * Reads a number with the C locale's decimal point, whatever locale the process has set.
 */
#include "platform/c_locale_number.h"

#include <locale.h>
#include <stdlib.h>

namespace korvela {

double numberInCLocale(const std::string& text) {
  static const locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t{});
  return ::strtod_l(text.c_str(), nullptr, plain);
}

}  // namespace korvela

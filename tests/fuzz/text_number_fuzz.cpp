// Text to number: any text gives a value and never fails.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/text_number.h"
#include "fuzz_check.h"

using korvela::fuzz::check;

namespace {
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = korvela::textNumber(text);
  // The parser hands the C library only digits, signs, points and exponents: never a NaN.
  check(!std::isnan(value), "no NaN", text);
  check(value != 0.0 || !std::signbit(value), "no negative zero", text);

  // Blanks inside a decimal number are skipped, so taking them out changes nothing.
  if (!text.empty() && !isBlank(text[0]) && text[0] != '&') {
    std::string squeezed;
    for (char c : text)
      if (!isBlank(c)) squeezed += c;
    const double again = korvela::textNumber(squeezed);
    check(again == value, "blanks are skipped", text);
  }
  return 0;
}

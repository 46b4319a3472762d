// The value of the number a text begins with. User text never makes this fail.
#include "console/text_number.h"

#include <string>

#include "platform/c_locale_number.h"

namespace korvela {

namespace {
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Read in the "C" locale, whatever locale the terminal set up. The C library rounds correctly;
// beyond the double range it gives ±HUGE_VAL rather than failing, and the callers' range checks
// refuse that.
double valueOf(const std::string& normalized) {
  const double value = numberInCLocale(normalized);
  return value == 0.0 ? 0.0 : value;  // "-0" reads as plain 0
}

double hexNumber(std::string_view digits) {
  std::string hex = "0x0";
  for (char c : digits) {
    if (hexValue(c) < 0) break;
    hex += c;
  }
  return valueOf(hex);
}

// Octal digits are regrouped into hexadecimal ones so that long numbers round correctly too.
double octalNumber(std::string_view digits) {
  std::string bits;
  for (char c : digits) {
    if (c < '0' || c > '7') break;
    const int v = c - '0';
    bits += static_cast<char>('0' + ((v >> 2) & 1));
    bits += static_cast<char>('0' + ((v >> 1) & 1));
    bits += static_cast<char>('0' + (v & 1));
  }
  bits.insert(0, (4 - bits.size() % 4) % 4, '0');
  std::string hex = "0x0";
  for (std::size_t i = 0; i < bits.size(); i += 4) {
    const int v = (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2 +
                  (bits[i + 3] - '0');
    hex += "0123456789abcdef"[v];
  }
  return valueOf(hex);
}

bool isSkipped(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Sign, digits, point, digits, exponent letter, sign, digits: each part optional, blanks
// anywhere, and the first character that cannot continue ends the number.
double decimalNumber(std::string_view text) {
  enum class Part { sign, whole, fraction, exponentSign, exponent };
  Part part = Part::sign;
  std::string mantissa;
  std::string exponent;
  bool anyDigit = false;
  for (char c : text) {
    if (isSkipped(c)) continue;
    if (part == Part::sign && (c == '+' || c == '-')) {
      mantissa += c;
      part = Part::whole;
    } else if ((part == Part::sign || part == Part::whole || part == Part::fraction) &&
               isDigit(c)) {
      mantissa += c;
      anyDigit = true;
      if (part == Part::sign) part = Part::whole;
    } else if ((part == Part::sign || part == Part::whole) && c == '.') {
      mantissa += c;
      part = Part::fraction;
    } else if ((part == Part::whole || part == Part::fraction) && anyDigit &&
               (c == 'e' || c == 'E' || c == 'd' || c == 'D')) {
      part = Part::exponentSign;
    } else if (part == Part::exponentSign && (c == '+' || c == '-')) {
      exponent += c;
      part = Part::exponent;
    } else if ((part == Part::exponentSign || part == Part::exponent) && isDigit(c)) {
      exponent += c;
      part = Part::exponent;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0.0;
  // A marker or sign without exponent digits adds nothing: "1e" is 1.
  const bool exponentDigits = !exponent.empty() && isDigit(exponent.back());
  return valueOf(exponentDigits ? mantissa + 'e' + exponent : mantissa);
}
}  // namespace

double textNumber(std::string_view text) {
  if (text.size() >= 2 && text[0] == '&') {
    const char kind = text[1];
    if (kind == 'H' || kind == 'h') return hexNumber(text.substr(2));
    if (kind == 'O' || kind == 'o') return octalNumber(text.substr(2));
    if (isDigit(kind)) return octalNumber(text.substr(1));
  }
  return decimalNumber(text);
}

}  // namespace korvela

// Interim forms, replaced by the full number texts and pictures.
#include "console/numbers.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "console/failure.h"

namespace korvela {

std::string numberText(std::int16_t value) {
  return numberText(static_cast<std::int32_t>(value));
}
std::string numberText(std::int32_t value) {
  return (value < 0 ? "" : " ") + std::to_string(value);
}
std::string numberText(float value) {
  return numberText(static_cast<double>(value));
}
std::string numberText(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "% g", value);
  return buf;
}
std::string pictureText(std::string_view, float value) {
  return numberText(value);
}
std::string pictureText(std::string_view, double value) {
  return numberText(value);
}
double textNumber(std::string_view text) {
  return std::atof(std::string(text).c_str());
}

float floorOf(float value) {
  return std::floor(value);
}
double floorOf(double value) {
  return std::floor(value);
}

std::int16_t toInteger(double value) {
  const double r = std::nearbyint(value);  // the default rounding: halves to even
  if (!(r >= -32768.0 && r <= 32767.0)) raiseFailure(error::overflow);
  return static_cast<std::int16_t>(r);
}

float storeSingle(double value) {
  const auto single = static_cast<float>(value);
  if (!std::isfinite(single)) raiseFailure(error::overflow);
  return single;
}

double divide(double a, double b) {
  if (b == 0.0) raiseFailure(error::divisionByZero);
  return a / b;
}

}  // namespace korvela

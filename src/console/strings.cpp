#include "console/strings.h"

#include "console/failure.h"

namespace korvela {

std::string repeatedCharacter(int count, char c) {
  if (count < 0) raiseFailure(error::argumentOutOfRange);
  return std::string(static_cast<std::size_t>(count), c);
}

std::string joined(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (auto piece : pieces)
    out += piece;
  return out;
}

}  // namespace korvela

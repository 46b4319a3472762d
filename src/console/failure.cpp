/*
 * Throws every failure as a Failure exception.
 */
#include "console/failure.h"

namespace korvela {

void raiseFailure(int number, unsigned line) {
  throw Failure(number, line > 65535 ? 0 : static_cast<int>(line));
}

}  // namespace korvela

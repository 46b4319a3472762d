// The failure number an operation ends with, 0 when it goes through.
#pragma once

#include "console/failure.h"

namespace korvela::testing {

int failureOf(auto&& operation) {
  try {
    operation();
  } catch (const Failure& failure) {
    return failure.number();
  }
  return 0;
}

}  // namespace korvela::testing

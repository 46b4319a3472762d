/*
 * Defines the one shared hooks object; both functions start out empty.
 */
#include "modelling/result_screen_hooks.h"

namespace korvela {

ResultScreenHooks resultScreenHooks;

}  // namespace korvela

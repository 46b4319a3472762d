#include "platform/signals.h"

namespace korvela {

void ignoreFileSizeSignal() {}  // Windows has no file-size limit that ends a process

}  // namespace korvela

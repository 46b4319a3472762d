#include <emscripten.h>
#include "platform/raster/raster.h"
#include "platform/posix/files.h"

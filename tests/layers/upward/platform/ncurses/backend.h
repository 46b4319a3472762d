#include "platform/raster/raster.h"
#include "console/keys.h"

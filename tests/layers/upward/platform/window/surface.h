#include "platform/raster/raster.h"
#include "platform/keys.h"

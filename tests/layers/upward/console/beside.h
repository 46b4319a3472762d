#include "screen_view.h"
#include "console/screen_view.h"

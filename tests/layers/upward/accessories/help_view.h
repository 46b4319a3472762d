#include "console/screen_view.h"
#include "modelling/dialogue.h"

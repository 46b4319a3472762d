#include "console/screen.h"
#include "console/keyboard.h"

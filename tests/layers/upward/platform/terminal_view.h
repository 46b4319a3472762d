#include "platform/terminal.h"
#include "console/screen.h"

#include "accessories/help_view.h"
#include "shell/startup.h"

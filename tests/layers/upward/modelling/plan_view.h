#include "accessories/help_view.h"
#include "bedside/panel.h"
#include "shell/startup.h"

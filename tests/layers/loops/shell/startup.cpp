#include "shell/startup.h"
#include "shell/run.h"

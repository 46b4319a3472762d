#include "platform/ncurses/backend.h"
#include "shell/run.h"

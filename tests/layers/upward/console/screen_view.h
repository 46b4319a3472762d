#include "platform/keys.h"
#include "platform/ncurses/ncurses_terminal.h"

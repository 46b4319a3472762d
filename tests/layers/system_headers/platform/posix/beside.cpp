#include "files.h"
#include "platform/win32/paths.h"

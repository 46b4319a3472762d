#include <windows.h>
#include <unistd.h>
#include "platform/posix/files.h"
#include "platform/win32/paths.h"

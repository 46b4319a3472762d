#include <termios.h>
#include "platform/file_access.h"
#include "platform/posix/files.h"

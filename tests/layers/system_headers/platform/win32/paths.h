#include <io.h>
#include <shlobj.h>
#include "platform/file_access.h"

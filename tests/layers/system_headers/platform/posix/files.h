#include <fcntl.h>
#include <sys/stat.h>
#include "platform/file_access.h"

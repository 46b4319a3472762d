#include <cstddef>
#include <sys/types.h>

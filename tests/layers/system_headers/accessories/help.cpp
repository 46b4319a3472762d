#include <cstdio>
#include <direct.h>

#include <ctime>
#include <windows.h>

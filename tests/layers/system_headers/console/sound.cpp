#include <chrono>
#include <mmsystem.h>
# include <csignal>

#include <spawn.h>
#include <sys/wait.h>
#include <winspool.h>
#include <string>

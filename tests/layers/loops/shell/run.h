#pragma once
#include "shell/startup.h"

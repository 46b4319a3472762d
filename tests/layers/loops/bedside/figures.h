#pragma once
#include "bedside/state.h"

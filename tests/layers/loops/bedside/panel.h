#pragma once
#include "bedside/view.h"

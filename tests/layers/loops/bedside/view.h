#pragma once
#include "bedside/sheet.h"

#include "bedside/sheet.h"
#include "bedside/panel.h"

#include "modelling/plan_view.h"
#include "shell/run.h"

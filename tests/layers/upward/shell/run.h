#include "modelling/plan_view.h"
#include "command_line_answer.h"

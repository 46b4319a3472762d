// Everything the screens use of the console layer.
#pragma once

#include "console/console_state.h"
#include "console/failure.h"
#include "console/files.h"
#include "console/key_loop.h"
#include "console/keyboard.h"
#include "console/keys.h"
#include "console/line_editor.h"
#include "console/numbers.h"
#include "console/output_target.h"
#include "console/picture.h"
#include "console/program_end.h"
#include "console/screen.h"
#include "console/sound.h"
#include "console/text_number.h"
#include "console/text_output.h"
#include "platform/cp866.h"

// Text output at the cursor with the screen's placement rules, or into an open text file.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/output_target.h"

namespace korvela {

void writeText(std::string_view text, OutputTarget target = toScreen);
void newLine(OutputTarget target = toScreen);
// The text, then a line end.
void writeLine(std::string_view text, OutputTarget target = toScreen);
void writeNumber(std::int16_t value, OutputTarget target = toScreen);
void writeNumber(std::int32_t value, OutputTarget target = toScreen);
void writeNumber(float value, OutputTarget target = toScreen);
void writeNumber(double value, OutputTarget target = toScreen);
void writePicture(std::string_view picture, float value, OutputTarget target = toScreen);
void writePicture(std::string_view picture, double value, OutputTarget target = toScreen);

}  // namespace korvela

// Why a system call failed, as the program's messages say it: in Russian, since the system's own
// words (strerror) come in English inside a Russian sentence.
#pragma once

#include <string>

namespace korvela {

// The reason for the error number `number`: Russian for the ones a user meets with files and
// folders, the system's own words for the rest.
std::string systemErrorText(int number);

}  // namespace korvela

// A file written whole: a document replaced at once.
#pragma once

#include <string_view>

namespace korvela {

// Puts `bytes` on disk as the file `name`: written under a private name beside it and renamed
// over it once complete, so no one ever sees it half-written and a file or link of that name is
// replaced, never written through. Anything else under the name fails as a folder does. A failure
// leaves what was there as it was, and no private file behind.
void replaceFile(std::string_view name, std::string_view bytes);

}  // namespace korvela

// The user's folders as xdg-user-dirs records them (~/.config/user-dirs.dirs).
#pragma once

#include <string>
#include <string_view>

namespace korvela {

// The documents folder that xdg-user-dirs names in `userDirs` (the text of user-dirs.dirs) for
// the home folder `home`, or home/Documents when it names none.
std::string documentsFolder(std::string_view userDirs, std::string_view home);

}  // namespace korvela

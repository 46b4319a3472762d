// A folder of the user's own among the user's documents, made when missing and entered: where a
// program started from a menu writes its files, since the folder it is installed in is not the
// user's to write in. What went wrong is told as a reason and the system's error number; the
// words for it are the caller's.
#pragma once

#include <string>
#include <string_view>

namespace korvela {

enum class UserFolderProblem {
  none,
  noHomeFolder,       // the user has no home folder to look in (POSIX: HOME not set)
  noDocumentsFolder,  // the system names no documents folder for the user
  systemError,        // a call on `path` failed with `systemError`
  notMade,            // `path` could not be made (the system gives no reason)
  notAFolder,         // under `path` is something other than a folder
  aLink,              // under `path` is a link, which is never followed
  othersFolder,       // `path` is a folder of another user, `owner`
  notEntered,         // `path` could not be made the current folder (the system gives no reason)
};

struct UserFolderOutcome {
  UserFolderProblem problem = UserFolderProblem::none;
  std::string path;              // the folder the problem is with, as the user would type it
  int systemError = 0;           // systemError: the system's error number (errno's numbers)
  unsigned long long owner = 0;  // othersFolder: the owner's user id
};

// Makes the folder `name` in the user's documents when it is missing and makes it the current
// folder. On POSIX only a folder of the user's own under that name is entered, never one
// through a link, and one that others may enter is closed to them first; the documents folder
// is the one xdg-user-dirs names.
UserFolderOutcome enterFolderInDocuments(std::string_view name);

}  // namespace korvela

/*
 * Throws numbered failures and maps errno values onto the same numbers, with a variant for
 * creating opens that differs only for a missing name.
 */
#include "console/failure.h"

#include <cerrno>

namespace korvela {

void raiseFailure(int number, unsigned line) {
  // A line above 65535 is carried as 0: 70000 gives 0, while 65535 is kept.
  throw Failure(number, line > 65535 ? 0 : static_cast<int>(line));
}

int failureNumberOfErrno(int osError) {
  switch (osError) {
    case ENOENT:
      return error::fileNotFound;
    case ENOSPC:
#ifdef EDQUOT
    // A used-up disk quota counts as a full disk; the guard is for systems that lack this code.
    case EDQUOT:
#endif
    case EFBIG:  // a file-size limit (ulimit -f) is as full as a full disk
      return error::diskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return error::permissionDenied;
    case EIO:
      return error::deviceIoError;
    case ENOTDIR:
      return error::pathNotFound;
    case EMFILE:
    case ENFILE:
      return error::tooManyFiles;
    case ENOMEM:
      return error::outOfMemory;
    case ENAMETOOLONG:
    case EINVAL:
      return error::badFileName;
    case ENXIO:
    case ENODEV:
      return error::deviceUnavailable;
    case ETIMEDOUT:
      return error::deviceTimeout;
    case EBUSY:
      return error::diskNotReady;
    case EEXIST:
      return error::fileAlreadyExists;
    default:
      return error::pathFileAccessError;  // EISDIR, ELOOP and every other access error
  }
}

int failureNumberOfCreatingOpen(int osError) {
  // ENOENT gives 76 here, against 53 from the general mapping; EACCES gives 70 from both.
  return osError == ENOENT ? error::pathNotFound : failureNumberOfErrno(osError);
}

}  // namespace korvela

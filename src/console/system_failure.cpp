/*
 * Translates the results of the file layer and of the print spooler into the program's failure
 * numbers. The two differ on success: a spooler outcome that is no failure gives 0, while the file
 * translation has no such answer and expects a real error.
 */
#include "console/system_failure.h"

#include "console/failure.h"

namespace korvela {

using file_access::FileError;

int failureNumberOf(FileError error) {
  switch (error) {
    case FileError::notFound:
      return error::fileNotFound;
    case FileError::noSpace:
      return error::diskFull;
    case FileError::accessDenied:
    case FileError::notPermitted:
    case FileError::readOnly:
      return error::permissionDenied;
    case FileError::ioError:
      return error::deviceIoError;
    case FileError::notFolder:
      return error::pathNotFound;
    case FileError::tooManyFiles:
      return error::tooManyFiles;
    case FileError::noMemory:
      return error::outOfMemory;
    case FileError::badName:
      return error::badFileName;
    case FileError::deviceUnavailable:
      return error::deviceUnavailable;
    case FileError::timedOut:
      return error::deviceTimeout;
    case FileError::busy:
      return error::diskNotReady;
    case FileError::exists:
      return error::fileAlreadyExists;
    // `none` falls in with the general access error, so callers must test for success first, as
    // PrivateFile does.
    case FileError::none:
    case FileError::link:
    case FileError::notAFile:
    case FileError::interrupted:
    case FileError::other:
      break;
  }
  return error::pathFileAccessError;  // a folder, a link and every other access error
}

int failureNumberOfCreatingOpen(FileError error) {
  // An open that creates its file cannot miss the file itself; what was not found is a folder on
  // the way to it.
  return error == FileError::notFound ? error::pathNotFound : failureNumberOf(error);
}

int failureNumberOf(SpoolOutcome outcome) {
  switch (outcome) {
    case SpoolOutcome::noMemory:
      return error::outOfMemory;
    case SpoolOutcome::cannotStart:
      return error::argumentOutOfRange;
    case SpoolOutcome::printed:
    // A job the printer did not take is no failure here; spoolWhileWaiting tells it from a printed
    // one by the outcome itself.
    case SpoolOutcome::notTaken:
      break;
  }
  return 0;
}

}  // namespace korvela

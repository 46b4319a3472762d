// How the files layer reaches the system: opens that never block, never create or write through a
// link, and give only regular files; whole writes; reads at an offset. Each call tells what went
// wrong as a FileError, the same on every system. One implementation a system (posix/, win32/);
// paths are the program's bytes (UTF-8 on Windows).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvela::file_access {

// What a file call of the system can run into.
enum class FileError {
  none,
  notFound,      // no such file, or no such folder on the way
  accessDenied,  // the file or its folder is closed to the user
  notPermitted,  // the system allows no one this (an immutable file)
  readOnly,      // a file system mounted read-only, a write-protected disk
  noSpace,       // the disk, the user's quota or a file-size limit is full
  exists,        // the name is taken, where an open was to make a new file
  tooManyFiles,  // no descriptor left, for the program or for the system
  noMemory,
  badName,            // a name the system cannot take, or one too long
  notFolder,          // a part of the path that should be a folder is not one
  ioError,            // the device failed
  busy,               // the device is busy or not ready
  deviceUnavailable,  // a device under the name with nothing behind it
  timedOut,
  link,         // a link where no link may be followed
  notAFile,     // a folder, a FIFO, a device or anything else that is not a regular file
  interrupted,  // a signal came; the call was not done
  other,        // any other refusal
};

// How a file is opened: a set of these.
enum class OpenMode : unsigned {
  read = 1,
  write = 2,
  readWrite = read | write,
  create = 4,     // made empty when missing
  exclusive = 8,  // with create: only a new file; fails with exists when the name is taken
  truncate = 16,  // emptied
  append = 32,    // every write lands at the end
  noFollow = 64,  // a link under the name is not followed: the open fails with link
};
constexpr OpenMode operator|(OpenMode a, OpenMode b) {
  return static_cast<OpenMode>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool has(OpenMode modes, OpenMode mode) {
  return (static_cast<unsigned>(modes) & static_cast<unsigned>(mode)) ==
         static_cast<unsigned>(mode);
}

// Whether an open with noFollow is sure to find a link. On Windows a link the system does not
// mark as a reparse point (a Unix link under Wine) opens as what it points to: there a file is
// never opened for writing by its name, only made anew beside it and renamed over it.
#ifdef _WIN32
inline constexpr bool linksAlwaysFound = false;
#else
inline constexpr bool linksAlwaysFound = true;
#endif

// What ends a folder's name in a path.
#ifdef _WIN32
inline constexpr std::string_view folderSeparators = "/\\";
#else
inline constexpr std::string_view folderSeparators = "/";
#endif

// A descriptor of an open file, or why there is none.
struct Opened {
  int descriptor = -1;
  FileError error = FileError::none;
};

// Opens `path` with `mode`: a descriptor of a regular file. A FIFO, a device, a folder or
// anything else that opens is closed again and reported as notAFile, the way a folder fails a
// write open; a link under noFollow fails with link.
Opened openRegular(const std::string& path, OpenMode mode);

// The error to tell of an open of `path` that failed with `error`: notAFile when what is under
// the name is not a regular file (a link refused, a FIFO without a reader, a device on a mount
// without devices), whatever the open said, since each of these fails as a folder does.
FileError openError(const std::string& path, FileError error);

// Writes every byte: none, or why not (a write that takes nothing is as good as a full disk).
FileError writeAll(int fd, std::string_view bytes);

// What a read gave: the count of bytes, 0 at the end, or -1 and why.
struct ReadCount {
  long long bytes = 0;
  FileError error = FileError::none;
};
// Reads at most `length` bytes at `offset` (an interrupted read is tried again).
ReadCount readAt(int fd, char* buffer, std::size_t length, long long offset);

// Closes the descriptor, which is gone even when this fails.
FileError closeDescriptor(int fd);

// Waits until what was written to `fd` is on the disk. A pipe or a device, which cannot be
// synchronised, is no failure.
FileError syncToDisk(int fd);

// Whether anything at all is under `path` (a broken link too); what cannot be looked at counts
// as there.
bool nameTaken(const std::string& path);
// Whether what is under `path` is something a replaced file may not take the place of: a
// folder, a device, a FIFO (and on Windows a reparse point, which is refused, never replaced).
bool holdsNonFile(const std::string& path);
// Puts the file `from` in the place of `to`, replacing what is there.
FileError renameOver(const std::string& from, const std::string& to);
// Removes the name; what cannot be removed stays.
void removeName(const std::string& path);

}  // namespace korvela::file_access

// How the files layer reaches the system: opens that never block, never create or write through a
// link, and give only regular files; whole writes; the error number of a failed open. One
// implementation for POSIX, one for Windows; paths are the program's bytes (UTF-8 on Windows).
#pragma once

#include <fcntl.h>

#include <cstddef>
#include <string>
#include <string_view>

#ifndef O_NOFOLLOW
// Windows has no such flag: every open there that may create or write refuses a reparse point.
#define O_NOFOLLOW 0x10000000
#endif

namespace korvela::file_access {

// Whether an open under O_NOFOLLOW is sure to find a link. On Windows a link the system does not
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

// Opens `path` with `flags` (the O_ flags of <fcntl.h>; O_NONBLOCK, O_NOCTTY and O_CLOEXEC added
// where there are such): a descriptor of a regular file, or -1 with errno set. A FIFO, a device,
// a folder or anything else that opens is closed again and reported as EISDIR, the way a folder
// fails a write open; a link under O_NOFOLLOW fails with ELOOP.
int openRegular(const std::string& path, int flags);

// The error number of an open of `path` that failed with `osError`, for an open that creates the
// file when it is missing (so a missing name means a missing folder). Whatever is under the name
// that is not a regular file fails as a folder there does.
int openFailureNumber(const std::string& path, int osError);

// Writes every byte or raises the failure of the write.
void writeAll(int fd, std::string_view bytes);

// Reads at most `length` bytes at `offset`: the count, 0 at the end, -1 with errno set (never
// EINTR: an interrupted read is tried again).
long long readAt(int fd, char* buffer, std::size_t length, long long offset);

// Closes the descriptor, which is gone even when this fails: 0, or -1 with errno set.
int closeDescriptor(int fd);

// Waits until what was written to `fd` is on the disk; the error number of a failure, 0 when
// none.
int syncToDisk(int fd);

// A file-size limit (ulimit -f) makes a write fail like a full disk instead of ending the program.
void ignoreFileSizeSignal();

// Whether anything at all is under `path` (a broken link too); what cannot be looked at counts
// as there.
bool nameTaken(const std::string& path);
// Whether what is under `path` is something a replaced file may not take the place of: a
// folder, a device, a FIFO (and on Windows a reparse point, which is refused, never replaced).
bool holdsNonFile(const std::string& path);
// Puts the file `from` in the place of `to`, replacing what is there: 0, or -1 with errno set.
int renameOver(const std::string& from, const std::string& to);
// Removes the name; what cannot be removed stays.
void removeName(const std::string& path);

}  // namespace korvela::file_access

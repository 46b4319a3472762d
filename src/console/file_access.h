// How the files layer reaches the system: opens that never block, never create or write through a
// link, and give only regular files; whole writes; the error number of a failed open.
#pragma once

#include <string>
#include <string_view>

namespace korvela::file_access {

// Opens `path` with `flags` (O_NONBLOCK, O_NOCTTY and O_CLOEXEC added): a descriptor of a regular
// file, or -1 with errno set. A FIFO, a device, a folder or anything else that opens is closed
// again and reported as EISDIR, the way a folder fails a write open.
int openRegular(const std::string& path, int flags);

// The error number of an open of `path` that failed with `osError`, for an open that creates the
// file when it is missing (so a missing name means a missing folder). Whatever is under the name
// that is not a regular file fails as a folder there does.
int openFailureNumber(const std::string& path, int osError);

// Writes every byte or raises the failure of the write.
void writeAll(int fd, std::string_view bytes);

// Waits until what was written to `fd` is on the disk; the error number of a failure, 0 when
// none.
int syncToDisk(int fd);

// A file-size limit (ulimit -f) makes a write fail like a full disk instead of ending the program.
void ignoreFileSizeSignal();

}  // namespace korvela::file_access

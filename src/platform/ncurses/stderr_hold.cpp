/*
 * Swaps fd 2 for a temporary file, then copies what gathered there to the original descriptor. The
 * two saved descriptors carry the state from hold() to release(); a negative heldFd means nothing
 * is held.
 */
#include "platform/ncurses/stderr_hold.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace korvela::stderrhold {

namespace {

// Plain ints: the signal handler reads them.
volatile int heldFd = -1;
volatile int originalFd = -1;

int makeMemoryFile() {
  const int fd = memfd_create("korvela-stderr", MFD_CLOEXEC);
  if (fd >= 0) return fd;
  char name[] = "/tmp/korvela-stderr-XXXXXX";
  const int tmp = mkostemp(name, O_CLOEXEC);
  if (tmp >= 0) unlink(name);
  return tmp;
}

void writeAll(int fd, const char* p, ssize_t n) {
  while (n > 0) {
    const ssize_t w = write(fd, p, static_cast<std::size_t>(n));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    p += w;
    n -= w;
  }
}

}  // namespace

bool hold() {
  if (heldFd >= 0) return true;
  std::fflush(stderr);
  const int file = makeMemoryFile();
  if (file < 0) return false;
  // Duplicating from 3 up keeps the copy off the standard descriptors, even if one is closed.
  const int original = fcntl(2, F_DUPFD_CLOEXEC, 3);
  if (original < 0 || dup2(file, 2) < 0) {
    if (original >= 0) close(original);
    close(file);
    return false;
  }
  // Stored before heldFd, which release() tests: a signal between the two finds nothing held, not
  // a missing original.
  originalFd = original;
  heldFd = file;
  return true;
}

void release() {
  const int file = heldFd;
  const int original = originalFd;
  if (file < 0) return;
  heldFd = -1;
  originalFd = -1;
  const int savedErrno = errno;
  dup2(original, 2);
  close(original);
  // Writes through fd 2 moved the offset that `file` shares, so reading needs a rewind.
  if (lseek(file, 0, SEEK_SET) == 0) {
    char buffer[1024];
    for (;;) {
      const ssize_t n = read(file, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      writeAll(2, buffer, n);
    }
  }
  close(file);
  errno = savedErrno;
}

}  // namespace korvela::stderrhold

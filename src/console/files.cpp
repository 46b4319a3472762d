#include "console/files.h"

#include <array>
#include <optional>

#include "console/failure.h"
#include "console/replace_file.h"
#include "console/system_failure.h"
#include "platform/file_access.h"
#include "platform/signals.h"

namespace korvela {

using file_access::FileError;
using file_access::OpenMode;

namespace {

// rewritten: a text file appended to where links may go unseen, held whole (what it had, then
// what is written) and put on disk in its place when it is closed.
enum class FileMode { record, textOutput, textAppend, document, rewritten };

struct OpenFile {
  int descriptor = -1;
  FileMode mode = FileMode::record;
  int recordLength = 0;
  int column = 1;    // text files: where the next character lands
  std::string held;  // a document or a rewritten file: what was written to it
  std::string path;  // a rewritten file: its name
};

std::array<std::optional<OpenFile>, maxFileNumber + 1> openFiles;

constexpr int maxRecordLength = 32767;

void checkNumber(int fileNumber) {
  if (fileNumber < 1 || fileNumber > maxFileNumber) raiseFailure(error::badFileNumber);
}

void checkName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) raiseFailure(error::badFileName);
}

OpenFile& openFile(int fileNumber) {
  checkNumber(fileNumber);
  auto& slot = openFiles[static_cast<std::size_t>(fileNumber)];
  if (!slot) raiseFailure(error::badFileNumber);
  return *slot;
}

OpenFile& textFile(int fileNumber) {
  auto& file = openFile(fileNumber);
  if (file.mode == FileMode::record) raiseFailure(error::badFileMode);
  return file;
}

void checkFree(int fileNumber) {
  checkNumber(fileNumber);
  if (openFiles[static_cast<std::size_t>(fileNumber)]) raiseFailure(error::fileAlreadyOpen);
}

// The whole of the file `path` as it is now, empty when there is none.
std::string bytesOf(const std::string& path) {
  const auto opened = file_access::openRegular(path, OpenMode::read);
  if (opened.error == FileError::notFound) return {};
  if (opened.error != FileError::none)
    raiseFailure(failureNumberOfCreatingOpen(file_access::openError(path, opened.error)));
  std::string bytes;
  char buffer[16384];
  for (;;) {
    const auto n = file_access::readAt(opened.descriptor, buffer, sizeof buffer,
                                       static_cast<long long>(bytes.size()));
    if (n.error != FileError::none) {
      file_access::closeDescriptor(opened.descriptor);
      raiseFailure(failureNumberOf(n.error));
    }
    if (n.bytes == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n.bytes));
  }
  file_access::closeDescriptor(opened.descriptor);
  return bytes;
}

// Closes the descriptor; for a written file waits until its bytes are on disk. The error
// number of what failed, 0 when nothing did.
int release(const OpenFile& file) {
  if (file.mode == FileMode::document) return 0;
  if (file.mode == FileMode::rewritten) {
    try {
      replaceFile(file.path, file.held);
    } catch (const Failure& failure) {
      return failure.number();
    }
    return 0;
  }
  const FileError synced =
      file.mode == FileMode::record ? FileError::none : file_access::syncToDisk(file.descriptor);
  // The descriptor is gone after close even when it reports an error; never retry it.
  const FileError closed = file_access::closeDescriptor(file.descriptor);
  if (synced != FileError::none) return failureNumberOf(synced);
  if (closed != FileError::none && closed != FileError::interrupted) return failureNumberOf(closed);
  return 0;
}

}  // namespace

void openRecordFile(std::string_view name, int fileNumber, int recordLength,
                    RecordFileAccess access) {
  checkFree(fileNumber);
  checkName(name);
  if (recordLength < 1 || recordLength > maxRecordLength) raiseFailure(error::badRecordLength);
  const std::string path(name);
  if (access == RecordFileAccess::readOnly) {
    const auto opened = file_access::openRegular(path, OpenMode::read);
    // Nothing is created here, so a missing name is a missing file, not a missing folder.
    if (opened.error == FileError::notFound) raiseFailure(failureNumberOf(opened.error));
    if (opened.error != FileError::none)
      raiseFailure(failureNumberOfCreatingOpen(file_access::openError(path, opened.error)));
    openFiles[static_cast<std::size_t>(fileNumber)] =
        OpenFile{opened.descriptor, FileMode::record, recordLength, 1, {}, {}};
    return;
  }
  file_access::Opened opened;
  if constexpr (file_access::linksAlwaysFound) {
    opened =
        file_access::openRegular(path, OpenMode::readWrite | OpenMode::create | OpenMode::noFollow);
  } else {
    // A missing file is made empty beside the name and renamed to it: a link that leads nowhere
    // is replaced, never followed to make a file where it points.
    opened = file_access::openRegular(path, OpenMode::readWrite | OpenMode::noFollow);
    if (opened.error == FileError::notFound) {
      replaceFile(path, "");
      opened = file_access::openRegular(path, OpenMode::readWrite | OpenMode::noFollow);
    }
  }
  if (opened.error != FileError::none) {
    const FileError openError = opened.error;
    // Records are only ever read: a file that may only be read is read, and a link is read
    // through but never opened for writing, so nothing is ever created at its far end.
    if (openError == FileError::accessDenied || openError == FileError::readOnly ||
        openError == FileError::link)
      opened = file_access::openRegular(path, OpenMode::read);
    if (opened.error != FileError::none)
      raiseFailure(failureNumberOfCreatingOpen(file_access::openError(path, openError)));
  }
  openFiles[static_cast<std::size_t>(fileNumber)] =
      OpenFile{opened.descriptor, FileMode::record, recordLength, 1, {}, {}};
}

bool nameTaken(std::string_view name) {
  checkName(name);
  return file_access::nameTaken(std::string(name));
}

std::string readRecord(int fileNumber, int recordNumber) {
  const auto& file = openFile(fileNumber);
  if (file.mode != FileMode::record) raiseFailure(error::badFileMode);
  if (recordNumber < 1) raiseFailure(error::badRecordNumber);
  const auto length = static_cast<std::size_t>(file.recordLength);
  std::string record(length, '\0');
  auto offset = static_cast<long long>(recordNumber - 1) * file.recordLength;
  std::size_t got = 0;
  while (got < length) {
    const auto n = file_access::readAt(file.descriptor, record.data() + got, length - got, offset);
    if (n.error != FileError::none) raiseFailure(failureNumberOf(n.error));
    if (n.bytes == 0) break;  // the end of the file: the rest stays zero
    got += static_cast<std::size_t>(n.bytes);
    offset += n.bytes;
  }
  return record;
}

void openTextFile(std::string_view name, int fileNumber, TextFileMode mode) {
  checkFree(fileNumber);
  checkName(name);
  ignoreFileSizeSignal();
  const std::string path(name);
  if (mode == TextFileMode::append && !file_access::linksAlwaysFound) {
    if (file_access::holdsNonFile(path)) raiseFailure(error::pathFileAccessError);
    openFiles[static_cast<std::size_t>(fileNumber)] =
        OpenFile{-1, FileMode::rewritten, 0, 1, bytesOf(path), path};
    return;
  }
  const auto opened = file_access::openRegular(
      path, OpenMode::write | OpenMode::create | OpenMode::noFollow |
                (mode == TextFileMode::create ? OpenMode::truncate : OpenMode::append));
  if (opened.error != FileError::none)
    raiseFailure(failureNumberOfCreatingOpen(file_access::openError(path, opened.error)));
  openFiles[static_cast<std::size_t>(fileNumber)] =
      OpenFile{opened.descriptor,
               mode == TextFileMode::create ? FileMode::textOutput : FileMode::textAppend,
               0,
               1,
               {},
               {}};
}

void openTextDocument(int fileNumber) {
  checkFree(fileNumber);
  openFiles[static_cast<std::size_t>(fileNumber)] = OpenFile{-1, FileMode::document, 0, 1, {}, {}};
}

std::string takeTextDocument(int fileNumber) {
  if (textFile(fileNumber).mode != FileMode::document) raiseFailure(error::badFileMode);
  auto& slot = openFiles[static_cast<std::size_t>(fileNumber)];
  std::string bytes = std::move(slot->held);
  slot.reset();
  return bytes;
}

void tabTo(int column, OutputTarget target) {
  auto& file = textFile(target.fileNumber);
  if (column < 1) raiseFailure(error::argumentOutOfRange);
  if (file.column > column) detail::fileNewLine(target.fileNumber);
  if (file.column < column)
    detail::writeToFile(target.fileNumber,
                        std::string(static_cast<std::size_t>(column - file.column), ' '));
}

void closeFile(int fileNumber) {
  openFile(fileNumber);  // a number that is not open fails here
  auto& slot = openFiles[static_cast<std::size_t>(fileNumber)];
  const OpenFile file = *slot;
  slot.reset();
  if (const int failure = release(file); failure != 0) raiseFailure(failure);
}

void closeAllFiles() {
  int first = 0;
  for (auto& slot : openFiles) {
    if (!slot) continue;
    const OpenFile file = *slot;
    slot.reset();
    const int failure = release(file);
    if (first == 0) first = failure;
  }
  if (first != 0) raiseFailure(first);
}

namespace detail {

void writeToFile(int fileNumber, std::string_view bytes) {
  auto& file = textFile(fileNumber);
  if (file.mode == FileMode::document || file.mode == FileMode::rewritten)
    file.held.append(bytes);
  else if (const FileError error = file_access::writeAll(file.descriptor, bytes);
           error != FileError::none)
    raiseFailure(failureNumberOf(error));
  file.column += static_cast<int>(bytes.size());
}

void fileNewLine(int fileNumber) {
  writeToFile(fileNumber, "\r\n");
  textFile(fileNumber).column = 1;
}

}  // namespace detail

}  // namespace korvela

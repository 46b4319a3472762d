// Numbered files: fixed-length record files to read from and text files to write to. Names are
// used exactly as passed, relative to the current directory.
#pragma once

#include <string>
#include <string_view>

#include "console/output_target.h"

namespace korvela {

// File numbers run from 1 to this.
inline constexpr int maxFileNumber = 15;

enum class TextFileMode { create, append };
// createWhenMissing: as a program of its own folder opens its files; readOnly: a file that is
// the program's own, installed beside it, which is only ever read and never created.
enum class RecordFileAccess { createWhenMissing, readOnly };

// Every open below refuses what is not a regular file (a folder, a FIFO, a device) with the error
// a folder under the name gives, and never waits for one.

// Opens for reading and writing; a missing file is created empty (where a link may not be seen
// as one, made beside the name and renamed to it). An existing file that may only
// be read opens for reading, as records are only ever read; so does a link to a file, which is
// never opened for writing. Read-only access opens for reading alone, and a missing file is the
// failure of a file not found.
void openRecordFile(std::string_view name, int fileNumber, int recordLength,
                    RecordFileAccess access = RecordFileAccess::createWhenMissing);
// Whether anything at all (a file, a folder, a link, even a broken one) is there under `name`; what
// cannot be looked at counts as there, so that opening it gives the failure it gives.
bool nameTaken(std::string_view name);
// Record `recordNumber` (from 1), the record length in bytes; bytes past the end read as zero.
std::string readRecord(int fileNumber, int recordNumber);
// create: a new empty file, or an existing one emptied; append: written on at its end, created
// when missing. A link under the name is refused, never written through. Where a link may not
// be seen as one (Windows), an appended file is held until it is closed and then written whole,
// what it had and what was added, in place of the name, so that a link is replaced; a missing
// folder fails then, at the close.
void openTextFile(std::string_view name, int fileNumber, TextFileMode mode);
// A text file held in memory under a file number: written to like any text file, its bytes
// then taken whole (which closes it). What is printed is assembled this way, so that what goes to
// the disk and to the printer are the same bytes.
void openTextDocument(int fileNumber);
std::string takeTextDocument(int fileNumber);

// The next character written to the text file lands in `column`; a line end comes first when
// the file is already past it.
void tabTo(int column, OutputTarget target);
// Writes out and closes the file; a file written to is on disk when this returns.
void closeFile(int fileNumber);
// Closes every open file. All are closed even when one fails; the first failure is raised then.
void closeAllFiles();

namespace detail {
// What text output does with an open text file: the bytes as they are, and the line end.
void writeToFile(int fileNumber, std::string_view bytes);
void fileNewLine(int fileNumber);
}  // namespace detail

}  // namespace korvela

// Numbered files: fixed-length record files to read from and text files to write to. Names are
// used exactly as passed, relative to the current directory.
#pragma once

#include <string>
#include <string_view>

#include "console/text_output.h"

namespace korvela {

// File numbers run from 1 to this.
inline constexpr int maxFileNumber = 15;

enum class TextFileMode { create, append };

// Opens for reading and writing; a missing file is created empty. An existing file that may only
// be read opens for reading, as records are only ever read.
void openRecordFile(std::string_view name, int fileNumber, int recordLength);
// Record `recordNumber` (from 1), the record length in bytes; bytes past the end read as zero.
std::string readRecord(int fileNumber, int recordNumber);
// create: a new empty file, or an existing one emptied; append: written on at its end, created
// when missing.
void openTextFile(std::string_view name, int fileNumber, TextFileMode mode);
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

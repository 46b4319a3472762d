#include "accessories/help_source.h"

#include "console/files.h"
#include "platform/program_folder.h"

namespace korvela {

std::string installedHelpFile() {
  return installedFile(helpFileName, build::installedHelpFile);
}

bool openHelpFile(int fileNumber, int recordLength, std::string_view installedCopy) {
  // The choice is only of a name: the opening, with all its checks, is the file layer's.
  if (!nameTaken(helpFileName) && !installedCopy.empty() && nameTaken(installedCopy)) {
    openRecordFile(installedCopy, fileNumber, recordLength, RecordFileAccess::readOnly);
    return true;
  }
  openRecordFile(helpFileName, fileNumber, recordLength);
  return false;
}

std::optional<std::vector<std::string>> readHelpTopic(int fileNumber, int recordLength, int first,
                                                      int last, std::string_view installedCopy) {
  std::vector<std::string> records;
  // Whether any record of the topic lies within the file: past its end a record reads as zeros.
  const auto read = [&] {
    records.clear();
    bool inFile = false;
    for (int r = first; r <= last; ++r) {
      records.push_back(readRecord(fileNumber, r));
      inFile = inFile || records.back().find_first_not_of('\0') != std::string::npos;
    }
    return inFile;
  };
  const bool installedOpened = openHelpFile(fileNumber, recordLength, installedCopy);
  if (read() || first <= lastOriginalHelpRecord) return records;
  // The copy is tried only when it was not the one just read.
  if (!installedOpened && !installedCopy.empty() && nameTaken(installedCopy)) {
    closeFile(fileNumber);
    openRecordFile(installedCopy, fileNumber, recordLength, RecordFileAccess::readOnly);
    if (read()) return records;
  }
  return std::nullopt;
}

}  // namespace korvela

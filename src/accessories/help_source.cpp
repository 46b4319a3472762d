#include "accessories/help_source.h"

#include "console/files.h"

namespace korvela {

void openHelpFile(int fileNumber, int recordLength, std::string_view installedCopy) {
  // The choice is only of a name: the opening, with all its checks, is the file layer's.
  if (!nameTaken(helpFileName) && !installedCopy.empty() && nameTaken(installedCopy))
    openRecordFile(installedCopy, fileNumber, recordLength, RecordFileAccess::readOnly);
  else
    openRecordFile(helpFileName, fileNumber, recordLength);
}

}  // namespace korvela

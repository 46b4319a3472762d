/*
 * Makes the named folder under the user's Documents when it is missing and enters it as the
 * process's current directory, so that relative paths resolve there from then on. The first step
 * that fails ends the call with its own problem.
 */
#include "platform/user_folder.h"

#include <windows.h>
// After windows.h.
#include <shlobj.h>

#include "platform/win32/wide_text.h"

namespace korvela {

UserFolderOutcome enterFolderInDocuments(std::string_view name) {
  PWSTR documents = nullptr;
  // The user's Documents wherever it is kept (moved, redirected), made when missing.
  if (FAILED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, nullptr, &documents))) {
    CoTaskMemFree(documents);
    return {UserFolderProblem::noDocumentsFolder, {}, 0, 0};
  }
  std::wstring folder = documents;
  CoTaskMemFree(documents);
  folder += L"\\";
  folder += wideFromUtf8(name).value_or(std::wstring());
  const std::string shown = utf8FromWide(folder);
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    return {UserFolderProblem::notMade, shown, 0, 0};
  // ERROR_ALREADY_EXISTS also comes back for a plain file of that name: the attributes tell the
  // two apart.
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
    return {UserFolderProblem::notAFolder, shown, 0, 0};
  if (!SetCurrentDirectoryW(folder.c_str())) return {UserFolderProblem::notEntered, shown, 0, 0};
  return {};
}

}  // namespace korvela

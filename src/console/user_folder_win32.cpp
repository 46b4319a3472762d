/*
 * Finds the user's documents folder, makes the program's folder in it and enters it, stopping at
 * the first step that fails with a line that says why.
 */
#include <windows.h>
// After windows.h.
#include <shlobj.h>

#include "console/user_folder.h"
#include "platform/wide_text_win32.h"

namespace korvela {

std::string enterUserFolder() {
  PWSTR documents = nullptr;
  // The user's Documents wherever it is kept (moved, redirected), made when missing.
  if (FAILED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, nullptr, &documents))) {
    // The shell wants this pointer freed after a failed call as well.
    CoTaskMemFree(documents);
    return "нет папки документов пользователя";
  }
  std::wstring folder = documents;
  CoTaskMemFree(documents);
  folder += L"\\";
  // Widens the name character by character, which suits its plain ASCII; the 1 taken off is the
  // closing zero that sizeof counts.
  folder += std::wstring(userFolderName, userFolderName + sizeof userFolderName - 1);
  const std::string shown = utf8FromWide(folder);
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    return shown + ": не удалось создать папку";
  // "Already exists" is also the answer when a plain file has the name, so the attributes decide.
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
    return shown + ": не папка";
  if (!SetCurrentDirectoryW(folder.c_str())) return shown + ": не удалось войти в папку";
  return {};
}

}  // namespace korvela

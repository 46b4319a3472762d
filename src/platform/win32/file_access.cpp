// The files layer on Windows: wide-character calls throughout, only disk files, no reparse point
// written through, and the Windows errors told as a FileError.
#include "platform/file_access.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <cwctype>
#include <optional>

#include "platform/win32/wide_text.h"

namespace korvela::file_access {

namespace {

FileError errorOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
      return FileError::notFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return FileError::accessDenied;
    case ERROR_WRITE_PROTECT:
      return FileError::readOnly;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileError::noSpace;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return FileError::exists;
    case ERROR_TOO_MANY_OPEN_FILES:
      return FileError::tooManyFiles;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return FileError::noMemory;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
      return FileError::badName;
    case ERROR_NOT_READY:
      return FileError::busy;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
      return FileError::ioError;
    default:
      return FileError::notAFile;  // every other refusal fails as a folder under the name does
  }
}

// A name Windows gives to a device in every folder (CON, NUL, COM1.txt ...): never a file.
bool isDeviceName(const std::wstring& path) {
  const auto slash = path.find_last_of(L"/\\");
  std::wstring base = path.substr(slash == std::wstring::npos ? 0 : slash + 1);
  base = base.substr(0, base.find(L'.'));
  while (!base.empty() && base.back() == L' ')
    base.pop_back();
  for (auto& c : base)
    c = static_cast<wchar_t>(std::towupper(c));
  if (base == L"CON" || base == L"PRN" || base == L"AUX" || base == L"NUL" || base == L"CONIN$" ||
      base == L"CONOUT$")
    return true;
  return base.size() == 4 && (base.starts_with(L"COM") || base.starts_with(L"LPT")) &&
         base[3] >= L'1' && base[3] <= L'9';
}

// The wide form of a path the program may use, or nothing and `error` set: a stream name after a
// colon, or a device name, is no file of a folder.
std::optional<std::wstring> widePath(const std::string& path, FileError& error) {
  auto wide = wideFromUtf8(path);
  if (!wide || wide->empty() || wide->find(L'\0') != std::wstring::npos) {
    error = FileError::badName;
    return std::nullopt;
  }
  const auto colon = wide->find(L':');
  if (colon != std::wstring::npos && (colon != 1 || wide->find(L':', 2) != std::wstring::npos)) {
    error = FileError::badName;
    return std::nullopt;
  }
  if (isDeviceName(*wide)) {
    error = FileError::notAFile;
    return std::nullopt;
  }
  return wide;
}

HANDLE handleOf(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

}  // namespace

Opened openRegular(const std::string& path, OpenMode mode) {
  FileError pathError = FileError::none;
  const auto wide = widePath(path, pathError);
  if (!wide) return {-1, pathError};
  const bool reading = has(mode, OpenMode::read);
  const bool writing = has(mode, OpenMode::write);
  DWORD desired = reading && writing ? GENERIC_READ | GENERIC_WRITE
                  : writing          ? GENERIC_WRITE
                                     : GENERIC_READ;
  if (has(mode, OpenMode::append)) desired = FILE_APPEND_DATA | SYNCHRONIZE | FILE_READ_ATTRIBUTES;
  DWORD disposition = OPEN_EXISTING;
  if (has(mode, OpenMode::create))
    disposition = has(mode, OpenMode::exclusive)  ? CREATE_NEW
                  : has(mode, OpenMode::truncate) ? CREATE_ALWAYS
                                                  : OPEN_ALWAYS;
  else if (has(mode, OpenMode::truncate))
    disposition = TRUNCATE_EXISTING;
  // Opening the reparse point itself, never what it points to, wherever the open may write.
  const bool noFollow = has(mode, OpenMode::noFollow) || writing;
  const DWORD attributes = FILE_ATTRIBUTE_NORMAL | (noFollow ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  // CREATE_ALWAYS would empty a link in its place: a reparse point is looked for first.
  if (noFollow && disposition != OPEN_EXISTING && disposition != CREATE_NEW) {
    const DWORD there = GetFileAttributesW(wide->c_str());
    if (there != INVALID_FILE_ATTRIBUTES && (there & FILE_ATTRIBUTE_REPARSE_POINT))
      return {-1, FileError::link};
  }
  HANDLE h =
      CreateFileW(wide->c_str(), desired, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, disposition, attributes, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {-1, errorOf(GetLastError())};
  BY_HANDLE_FILE_INFORMATION info{};
  const bool disk = GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
                    !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  if (!disk || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    CloseHandle(h);
    return {-1, disk ? FileError::link : FileError::notAFile};
  }
  const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(h), writing ? 0 : _O_RDONLY);
  if (fd < 0) {
    CloseHandle(h);
    return {-1, FileError::tooManyFiles};
  }
  return {fd, FileError::none};
}

FileError openError(const std::string& path, FileError error) {
  return holdsNonFile(path) ? FileError::notAFile : error;
}

FileError writeAll(int fd, std::string_view bytes) {
  const HANDLE h = handleOf(fd);
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(h, bytes.data(), chunk, &written, nullptr)) return errorOf(GetLastError());
    if (written == 0) return FileError::noSpace;
    bytes.remove_prefix(written);
  }
  return FileError::none;
}

ReadCount readAt(int fd, char* buffer, std::size_t length, long long offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  if (ReadFile(handleOf(fd), buffer, static_cast<DWORD>(length), &got, &at))
    return {got, FileError::none};
  const DWORD error = GetLastError();
  if (error == ERROR_HANDLE_EOF) return {0, FileError::none};
  return {-1, errorOf(error)};
}

FileError closeDescriptor(int fd) {
  return _close(fd) == 0 ? FileError::none : FileError::ioError;
}

FileError syncToDisk(int fd) {
  if (FlushFileBuffers(handleOf(fd))) return FileError::none;
  const DWORD error = GetLastError();
  return error == ERROR_INVALID_HANDLE ? FileError::none : errorOf(error);
}

bool nameTaken(const std::string& path) {
  const auto wide = wideFromUtf8(path);
  if (!wide) return true;  // cannot be looked at: the open tells what it is
  if (isDeviceName(*wide)) return true;
  if (GetFileAttributesW(wide->c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD error = GetLastError();
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

bool holdsNonFile(const std::string& path) {
  const auto wide = wideFromUtf8(path);
  if (!wide) return false;  // the open fails on it with the error of a bad name
  if (isDeviceName(*wide)) return true;
  const DWORD there = GetFileAttributesW(wide->c_str());
  if (there != INVALID_FILE_ATTRIBUTES &&
      (there & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)))
    return true;
  // Wine gives a FIFO or a device under a name no attributes, not even those of a missing file:
  // what it is shows only once it is open. An open for its attributes alone neither waits nor
  // reads.
  const HANDLE h = CreateFileW(
      wide->c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool disk = GetFileType(h) == FILE_TYPE_DISK;
  CloseHandle(h);
  return !disk;
}

FileError renameOver(const std::string& from, const std::string& to) {
  FileError pathError = FileError::none;
  const auto source = widePath(from, pathError);
  if (!source) return pathError;
  const auto target = widePath(to, pathError);
  if (!target) return pathError;
  if (MoveFileExW(source->c_str(), target->c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return FileError::none;
  return errorOf(GetLastError());
}

void removeName(const std::string& path) {
  FileError ignored = FileError::none;
  if (const auto wide = widePath(path, ignored)) DeleteFileW(wide->c_str());
}

}  // namespace korvela::file_access

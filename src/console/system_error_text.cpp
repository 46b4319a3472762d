/*
 * Picks a short phrase for an error number, written in lower case without a full stop so that it
 * can stand inside a longer sentence.
 */
#include "console/system_error_text.h"

#include <cerrno>
#include <cstring>

namespace korvela {

std::string systemErrorText(int number) {
  switch (number) {
    case EACCES:
      return "нет доступа";
    case EPERM:
      return "не разрешено";
    case ENOENT:
      return "нет такого файла или папки";
    case ENOTDIR:
      return "часть пути — не папка";
    case EISDIR:
      return "это папка";
    case EEXIST:
      return "имя уже занято";
    case ELOOP:
      return "слишком много символических ссылок";
    case ENAMETOOLONG:
      return "слишком длинное имя";
    case EROFS:
      return "файловая система только для чтения";
    case ENOSPC:
      return "на диске нет места";
#ifdef EDQUOT
    // Not every platform defines this number, so the case is compiled only where it exists.
    case EDQUOT:
      return "исчерпана дисковая квота";
#endif
    case EMLINK:
      return "слишком много ссылок";
    case EBUSY:
      return "занято";
    case EIO:
      return "ошибка ввода-вывода";
    case ENOMEM:
      return "не хватает памяти";
    case EMFILE:
    case ENFILE:
      return "открыто слишком много файлов";
    default:
      // The returned string copies the text at once, since a later strerror call may overwrite the
      // library's buffer.
      return std::strerror(number);
  }
}

}  // namespace korvela

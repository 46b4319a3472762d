#include "platform/ncurses/terminfo_check.h"

// term.h defines a macro for every capability name: kept out of every other file.
#include <curses.h>
#include <term.h>

namespace korvela {

std::optional<std::string> terminfoProblem(const char* termName, int fd) {
  int err = 0;
  if (setupterm(termName, fd, &err) != OK) {
    if (err < 0) return std::string("не найдено описание терминалов (terminfo)");
    return "неизвестный тип терминала TERM=" + std::string(termName);
  }
  const char* move = tigetstr("cup");
  const bool canMove = move != nullptr && move != reinterpret_cast<char*>(-1);
  const bool hardCopy = tigetflag("hc") > 0;
  del_curterm(cur_term);
  if (!canMove || hardCopy)
    return "терминал TERM=" + std::string(termName) + " не умеет перемещать курсор";
  return std::nullopt;
}

}  // namespace korvela

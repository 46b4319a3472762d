/*
 * Decides what a failure number leads to: one in the table gets a two-line explanation and a
 * return to the caller, any other a crash record in the log and an exception that ends the
 * program. errorTrap looks the number up and calls explain or recordCrash. A failure inside either
 * of them is not retried but leaves as ProgramEnd, carrying both error numbers.
 */
#include "shell/errortrap.h"

#include <array>
#include <new>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/files.h"
#include "console/strings.h"
#include "console/widgets.h"

namespace korvela {

namespace {

struct HandledError {
  int number;
  std::string_view first;
  int firstColumn;
  std::string_view second;
  int secondColumn;
};

// The columns are worked out by hand to centre each text roughly on 80 columns: the first has 23
// characters from column 30, leaving 29 blank on the left and 28 on the right. A changed text
// needs its column changed too.
constexpr std::array<HandledError, 13> handledErrors{{
    {error::overflow, "Overflow (Переполнение)"_cp, 30, "Получено слишком большое число"_cp, 27},
    {error::outOfMemory, "Out of memory (Отсутствие памяти)"_cp, 25,
     "Для выполнения функции не хватает памяти"_cp, 21},
    {error::outOfStringSpace, "Out of string space (Отсутствие памяти"_cp, 22,
     "в области хранения символьных строк)"_cp, 23},
    {error::deviceFault, "Device fault (Отказ устройства)"_cp, 26,
     "Аппаратная ошибка или неисправность"_cp, 24},
    {error::outOfPaper, "Out of paper (Отсутствие бумаги)"_cp, 25,
     "Сломан или выключен принтер, нет бумаги"_cp, 22},
    {error::internalError, "Internal error (Внутренняя ошибка)"_cp, 24,
     "Сбой внутри самой программы"_cp, 27},
    {error::fileNotFound, "File not found (Файл не найден)"_cp, 26,
     "По заданному маршруту и имени файла нет"_cp, 22},
    {error::deviceIoError, "Device I/O error (Ошибка ввода/вывода)"_cp, 22,
     "Аппаратная ошибка при попытке выполения"_cp, 22},
    {error::diskFull, "Disk full (Диск заполнен)"_cp, 29, "Нет достаточного места на диске"_cp, 26},
    {error::permissionDenied, "Permission denied (Нет разрешения)"_cp, 24,
     "Попытка записи на защищенный диск"_cp, 24},
    {error::diskNotReady, "Disk not ready (Диск не готов)"_cp, 27,
     "Не закрыт дисковод или не вставлен диск"_cp, 22},
    {error::diskMediaError, "Disk media error (Ошибка на диске)"_cp, 24,
     "Обнаружены плохие сектора на диске"_cp, 24},
    {error::pathNotFound, "Path not found (Путь не найден)"_cp, 26, "Указанный путь не найден"_cp,
     29},
}};

// Null means the number has no explanation, which errorTrap treats as a crash.
const HandledError* handled(int number) {
  for (const auto& e : handledErrors)
    if (e.number == number) return &e;
  return nullptr;
}

// The number format of the crash log and the notice: a sign place, the digits, a blank.
std::string numberWithBlanks(int value) {
  return numberText(static_cast<std::int32_t>(value)) + ' ';
}

void explain(const HandledError& e) {
  MessageBox();
  moveCursor(12, e.firstColumn);
  writeText(e.first);
  moveCursor(13, e.secondColumn);
  writeText(e.second);
  // Holds the message on screen until a key is pressed; the restart that follows clears it.
  waitKey();
  closeAllFiles();
}

void recordCrash(int number, int line) {
  // The snapshot is taken from the page before anything else is drawn.
  const auto record = crashRecordLines(number, line);
  // Frees file number 1 for the log, whatever the program had open under it.
  closeAllFiles();
  constexpr OutputTarget log{1};
  openTextFile(crashLogName, log.fileNumber, TextFileMode::append);
  for (const auto& text : record)
    writeLine(text, log);
  closeFile(log.fileNumber);  // on disk before anything else happens

  const std::string notice = joined(
      {"Возникла ошибка N "_cp, numberWithBlanks(number), " в строке"_cp, numberWithBlanks(line)});
  writeLine(notice);
  // This must match none of the handlers in errorTrap, or the notice would be replaced by the
  // report of a failure inside the trap.
  throw ProgramEnd{1, cp866ToUtf8(notice)};
}

// A failure while the trap runs is not trapped again: the program ends with a short report.
[[noreturn]] void endInsideTrap(int number, int line, int inner) {
  throw ProgramEnd{1, "korvela: ошибка " + std::to_string(number) + " в строке " +
                          std::to_string(line) + ", затем ошибка " + std::to_string(inner) +
                          " при ее обработке"};
}

}  // namespace

// Two lines come before the screen rows and four after, so 25 rows make 31 lines.
std::vector<std::string> crashRecordLines(int number, int line) {
  const std::string rule(80, static_cast<char>(254));
  std::vector<std::string> lines{rule, " "};
  const auto& page = screenPage(0);
  for (int r = 0; r < screenRows; ++r) {
    std::string row;
    for (int c = 0; c < screenColumns; ++c)
      row += static_cast<char>(page[static_cast<std::size_t>(r * screenColumns * 2 + c * 2)]);
    lines.push_back(row);
  }
  lines.emplace_back();
  lines.push_back(
      joined({"Ошибка N"_cp, numberWithBlanks(number), "в строке"_cp, numberWithBlanks(line)}));
  lines.push_back(rule);
  lines.emplace_back();
  return lines;
}

void errorTrap(int number, int line) {
  try {
    if (const auto* e = handled(number)) {
      explain(*e);
      return;
    }
    // Does not come back: it ends by throwing, so a return from errorTrap always means the failure
    // was explained.
    recordCrash(number, line);
  } catch (const Failure& inner) {
    // Thrown from inside a handler, the new exception is not caught by the handlers beside it and
    // goes straight to the caller.
    endInsideTrap(number, line, inner.number());
  } catch (const std::bad_alloc&) {
    // Not let through: nothing above the trap would give the terminal back.
    endInsideTrap(number, line, error::outOfMemory);
  } catch (const std::exception&) {
    endInsideTrap(number, line, error::internalError);
  }
}

}  // namespace korvela

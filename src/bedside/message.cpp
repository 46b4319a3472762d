#include "bedside/message.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "console/strings.h"
#include "console/widgets.h"

namespace korvela {

namespace {

constexpr int boxLeft = 11, boxWidth = 60, boxTop = 10;
constexpr int boxForeground = 14, boxBackground = 12;  // the panel's warnings

// The lines in a box over the panel's rows with one beep, until a key is pressed.
void showBedsideMessage(const std::vector<std::string>& lines) {
  const int height = static_cast<int>(lines.size()) + 4;
  setColour(boxForeground, boxBackground);
  drawFrameShape(boxTop, boxLeft, boxWidth, height);
  const auto centred = [](int row, std::string_view text) {
    const auto shown = text.substr(0, boxWidth - 4);
    moveCursor(row, boxLeft + (boxWidth - static_cast<int>(shown.size())) / 2);
    writeText(shown);
  };
  for (std::size_t i = 0; i < lines.size(); ++i)
    centred(boxTop + 1 + static_cast<int>(i), lines[i]);
  centred(boxTop + height - 2, "Нажмите любую клавишу"_cp);
  beep();
  waitKey();
}

// Why a file could not be written or a spooler started, in words, for the failure's number.
std::string failureReason(int number) {
  switch (number) {
    case error::diskFull:
      return std::string("диск заполнен или файл больше допустимого"_cp);
    case error::permissionDenied:
      return std::string("нет разрешения писать в эту папку"_cp);
    case error::pathFileAccessError:
      return std::string("вместо файла здесь папка или канал"_cp);
    case error::fileNotFound:
    case error::pathNotFound:
      return std::string("папка не найдена"_cp);
    case error::deviceIoError:
      return std::string("ошибка ввода/вывода диска"_cp);
    case error::tooManyFiles:
      return std::string("открыто слишком много файлов"_cp);
    case error::outOfMemory:
      return std::string("не хватает памяти"_cp);
    case error::argumentOutOfRange:
      return std::string("программу печати не удалось запустить"_cp);
    default:
      return joined({"ошибка N "_cp, std::to_string(number)});
  }
}

}  // namespace

void tellSheetNotPrinted(std::string_view name, const PrintFailure& failure) {
  showBedsideMessage({joined({"ЛИСТ НЕ НАПЕЧАТАН"_cp}),
                      failure.onDisk ? joined({"Он сохранен в файле "_cp, name, "."})
                                     : joined({"Файл "_cp, name, " не записан."_cp}),
                      joined({"Причина: "_cp, failureReason(failure.number), "."})});
}

void tellNoOtherWay(std::string_view why) {
  // The way's name on a line, its reason under it: a long reason still fits the box.
  const auto colon = why.find(": ");
  std::vector<std::string> lines = {joined({"ДРУГОГО СПОСОБА НЕТ"_cp})};
  if (colon == std::string_view::npos) {
    lines.emplace_back(why);
  } else {
    lines.emplace_back(why.substr(0, colon + 1));
    lines.emplace_back(why.substr(colon + 2));
  }
  showBedsideMessage(lines);
}

}  // namespace korvela

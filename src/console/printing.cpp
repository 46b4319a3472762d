#include "console/printing.h"

#include <array>
#include <string>

#include "console/console.h"
#include "console/print_spooler.h"
#include "console/strings.h"
#include "console/widgets.h"

namespace korvela {

namespace {

constexpr std::array<std::string_view, 4> waitingBox = {
    " ╔═════════════════════════════════╗ "_cp,
    " ║      Пожалуйста, подождите!     ║ "_cp,
    " ║      Печатается документ...     ║ "_cp,
    " ╚═════════════════════════════════╝ "_cp,
};

void showWaitingBox() {
  setColour(15, 10);
  for (int i = 0; i < 4; ++i) {
    moveCursor(14 + i, 22);
    writeText(waitingBox[static_cast<std::size_t>(i)]);
  }
}

// A line centred in the message box's interior (columns 21-60), cut to fit it.
void centredInBox(int row, std::string_view text) {
  constexpr int interior = 40;
  const auto shown = text.substr(0, interior);
  moveCursor(row, 21 + (interior - static_cast<int>(shown.size())) / 2);
  writeText(shown);
}

void tellNotPrinted(std::string_view name) {
  MessageBox();
  centredInBox(12, "Принтер не принял документ"_cp);
  centredInBox(13, joined({"Он сохранен в файле "_cp, name}));
  waitKey();
}

}  // namespace

void printDocument(std::string_view name, std::string_view document) {
  showWaitingBox();
  presentScreen();  // seen at once, while the file is written and the spooler runs
  replaceFile(name, document);
  if (!spoolDocument(name, document)) tellNotPrinted(name);
}

}  // namespace korvela

#include "console/printing.h"

#include <array>
#include <string>

#include "console/console.h"
#include "console/failure.h"
#include "console/replace_file.h"
#include "console/spooler_wait.h"
#include "console/strings.h"
#include "console/system_failure.h"
#include "console/widgets.h"
#include "platform/print_spooler.h"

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

// The spooler's run, while the waiting box is up: keys typed meanwhile are dropped, so that an
// impatient F9 does not print the document again, and a window can still be closed. True when
// the printer took the document; a spooler that could not be started at all is a failure.
bool spoolWhileWaiting(std::string_view name, std::string_view document) {
  const SpoolOutcome outcome = spoolDocument(name, document, spoolerWait(), dropTypedKeys);
  if (const int failure = failureNumberOf(outcome)) raiseFailure(failure);
  dropTypedKeys();
  return outcome == SpoolOutcome::printed;
}

}  // namespace

void printDocument(std::string_view name, std::string_view document) {
  showWaitingBox();
  presentScreen();  // seen at once, while the file is written and the spooler runs
  replaceFile(name, document);
  if (!spoolWhileWaiting(name, document)) tellNotPrinted(name);
}

std::optional<PrintFailure> printDocumentOrFailure(std::string_view name,
                                                   std::string_view document) {
  showWaitingBox();
  presentScreen();
  try {
    replaceFile(name, document);
  } catch (const Failure& failure) {
    return PrintFailure{false, failure.number()};
  }
  try {
    if (!spoolWhileWaiting(name, document)) tellNotPrinted(name);
  } catch (const Failure& failure) {
    return PrintFailure{true, failure.number()};
  }
  return std::nullopt;
}

}  // namespace korvela

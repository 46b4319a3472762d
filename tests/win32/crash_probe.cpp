// A program that takes the console as korvela.exe does, draws, and then fails the way no test
// of the program can make it fail: `fault` writes through a null pointer (an unhandled
// exception), `throw` lets a C++ exception escape (std::terminate), `break` is sent Ctrl+Break
// as Windows sends a console's events, on a thread of its own at kernel32's CtrlRoutine (a pane
// cannot type the key, and Wine passes no other event between processes). The end-to-end tests
// check that the console comes back each way.
#include <windows.h>

#include <cstring>
#include <stdexcept>

#include "platform/win32/console_terminal.h"

int main(int argc, char** argv) {
  using namespace korvela;
  if (argc != 2) return 2;
  auto console = ConsoleTerminal::open();
  ScreenPage page{};
  const char text[] = "CRASH-PROBE";
  for (std::size_t i = 0; i < page.size(); i += 2) {
    page[i] = ' ';
    page[i + 1] = 0x1f;
  }
  for (std::size_t i = 0; text[i] != '\0'; ++i)
    page[2 * i] = static_cast<std::uint8_t>(text[i]);
  console->present(Frame{page, CursorView{}});
  console->waitForKey();
  if (std::strcmp(argv[1], "fault") == 0) *static_cast<volatile int*>(nullptr) = 1;
  if (std::strcmp(argv[1], "break") == 0) {
    const auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "CtrlRoutine")));
    if (!routine) return 3;
    CreateThread(nullptr, 0, routine, reinterpret_cast<void*>(CTRL_BREAK_EVENT), 0, nullptr);
    Sleep(INFINITE);  // the handler ends the process
  }
  throw std::runtime_error("escaped");
}

#include "platform/win32/console_rescue.h"

#include <cwchar>
#include <exception>

namespace korvela::console_rescue {

namespace {

SavedConsole saved;
CRITICAL_SECTION drawing;
volatile LONG givenBack = 1;  // nothing to give back until armed

// What Windows ends an interrupted process with (Ctrl+Break): the end the Linux program has on
// SIGINT.
constexpr UINT interruptedStatus = 0xC000013A;

// Ctrl+C as the key the console gives with its input unprocessed: pressed and let go.
void typeControlC() {
  INPUT_RECORD press[2]{};
  for (int i = 0; i < 2; ++i) {
    press[i].EventType = KEY_EVENT;
    auto& key = press[i].Event.KeyEvent;
    key.bKeyDown = i == 0 ? TRUE : FALSE;
    key.wRepeatCount = 1;
    key.wVirtualKeyCode = 'C';
    key.wVirtualScanCode = 0x2E;
    key.uChar.UnicodeChar = 0x03;
    key.dwControlKeyState = LEFT_CTRL_PRESSED;
  }
  DWORD written = 0;
  WriteConsoleInputW(saved.input, press, 2, &written);
}

BOOL WINAPI onControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
      // A key while the program has the console, as on Linux: the input mode makes it one, but a
      // console that keeps its terminal's signal keys (Wine's) sends the event all the same.
      if (InterlockedCompareExchange(&givenBack, 0, 0) != 0) return FALSE;
      typeControlC();
      return TRUE;
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      EnterCriticalSection(&drawing);
      giveBack();
      ExitProcess(interruptedStatus);
    default:
      return FALSE;
  }
}

// One line on standard error, from fixed buffers (the heap may be what failed): as wide
// characters on a console, whatever its code page, else as UTF-8.
void sayCrash(DWORD code) {
  wchar_t line[96];
  const int n = swprintf(line, 96, L"korvela: аварийное завершение, исключение 0x%08lX\r\n",
                         static_cast<unsigned long>(code));
  if (n <= 0) return;
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0, written = 0;
  if (GetConsoleMode(err, &mode)) {
    WriteConsoleW(err, line, static_cast<DWORD>(n), &written, nullptr);
    return;
  }
  char bytes[256];
  const int size = WideCharToMultiByte(CP_UTF8, 0, line, n, bytes, sizeof bytes, nullptr, nullptr);
  if (size > 0) WriteFile(err, bytes, static_cast<DWORD>(size), &written, nullptr);
}

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* info) {
  // The drawing thread may be the one that failed, holding the lock: no waiting for it.
  giveBack();
  sayCrash(info && info->ExceptionRecord ? info->ExceptionRecord->ExceptionCode : 0);
  return EXCEPTION_EXECUTE_HANDLER;  // the process ends with the exception's code
}

std::terminate_handler previousTerminate = nullptr;

void onTerminate() {
  giveBack();
  if (previousTerminate) previousTerminate();
  std::abort();
}

}  // namespace

void arm(const SavedConsole& s) {
  // Installed once: a second time would make onTerminate its own previous handler.
  static bool initialised = false;
  if (!initialised) {
    InitializeCriticalSection(&drawing);
    SetConsoleCtrlHandler(onControl, TRUE);
    SetUnhandledExceptionFilter(onUnhandledException);
    previousTerminate = std::set_terminate(onTerminate);
    initialised = true;
  }
  saved = s;
  InterlockedExchange(&givenBack, 0);
}

void giveBack() {
  if (InterlockedExchange(&givenBack, 1) != 0) return;
  SetConsoleActiveScreenBuffer(saved.userBuffer);
  SetConsoleMode(saved.input, saved.inputMode);
  SetConsoleCursorInfo(saved.userBuffer, &saved.cursor);
}

void lock() {
  EnterCriticalSection(&drawing);
}

void unlock() {
  LeaveCriticalSection(&drawing);
}

}  // namespace korvela::console_rescue

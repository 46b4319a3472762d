// How a failed operation reports: a Failure carries the error number and the source line of the
// place that raised it. Nothing but the error trap catches it.
#pragma once

#include <exception>

namespace korvela {

namespace error {
inline constexpr int argumentOutOfRange = 5;
inline constexpr int overflow = 6;
inline constexpr int outOfMemory = 7;
inline constexpr int indexOutOfRange = 9;
inline constexpr int divisionByZero = 11;
inline constexpr int outOfStringSpace = 14;
inline constexpr int deviceTimeout = 24;
inline constexpr int deviceFault = 25;
inline constexpr int outOfPaper = 27;
inline constexpr int internalError = 51;
inline constexpr int badFileNumber = 52;
inline constexpr int fileNotFound = 53;
inline constexpr int badFileMode = 54;
inline constexpr int fileAlreadyOpen = 55;
inline constexpr int deviceIoError = 57;
inline constexpr int fileAlreadyExists = 58;
inline constexpr int badRecordLength = 59;
inline constexpr int diskFull = 61;
inline constexpr int inputPastEnd = 62;
inline constexpr int badRecordNumber = 63;
inline constexpr int badFileName = 64;
inline constexpr int tooManyFiles = 67;
inline constexpr int deviceUnavailable = 68;
inline constexpr int permissionDenied = 70;
inline constexpr int diskNotReady = 71;
inline constexpr int diskMediaError = 72;
inline constexpr int pathFileAccessError = 75;
inline constexpr int pathNotFound = 76;
}  // namespace error

class Failure : public std::exception {
 public:
  Failure(int number, int line) : number_(number), line_(line) {}
  int number() const { return number_; }
  int line() const { return line_; }
  const char* what() const noexcept override { return "korvela failure"; }

 private:
  int number_;
  int line_;
};

// Raises failure `number`, located at the line of the caller (within 0..65535). The builtin
// rather than std::source_location: clang 14 with libstdc++ has no std::source_location.
[[noreturn]] void raiseFailure(int number, unsigned line = __builtin_LINE());

}  // namespace korvela

// The PC keyboard's vocabulary: the control characters of its keys and the scan codes that
// extended keys carry.
#pragma once

#include <cstdint>

namespace korvela {

inline constexpr char keyEsc = 27;
inline constexpr char keyEnter = 13;
// KeyDecoder gives this for both 0x08 and 0x7F, so either byte a terminal sends for Backspace
// reads the same.
inline constexpr char keyBackspace = 8;
inline constexpr char keyTab = 9;

// Scan codes: the second character of an extended key (code 0, then the scan code).
namespace scan {
inline constexpr std::uint8_t altEsc = 1;
inline constexpr std::uint8_t altBackspace = 14;
inline constexpr std::uint8_t shiftTab = 15;
inline constexpr std::uint8_t altEnter = 28;
inline constexpr std::uint8_t f1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t f2 = 60;
inline constexpr std::uint8_t f3 = 61;
inline constexpr std::uint8_t f4 = 62;
inline constexpr std::uint8_t f5 = 63;
inline constexpr std::uint8_t f6 = 64;
inline constexpr std::uint8_t f7 = 65;
inline constexpr std::uint8_t f8 = 66;
inline constexpr std::uint8_t f9 = 67;
inline constexpr std::uint8_t f10 = 68;
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t pgUp = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t pgDn = 81;
inline constexpr std::uint8_t ins = 82;
inline constexpr std::uint8_t del = 83;
// Each run of ten goes by the function key's number: Shift+F5 is 84 + 4 = 88. F11 and F12 lie
// outside these runs and have codes of their own.
inline constexpr std::uint8_t shiftF1 = 84;  // ..93
inline constexpr std::uint8_t ctrlF1 = 94;   // ..103
inline constexpr std::uint8_t altF1 = 104;   // ..113
// Ctrl with a cursor key has no fixed distance from the plain code: Left goes from 75 to 115,
// Right from 77 to 116.
inline constexpr std::uint8_t ctrlLeft = 115;
inline constexpr std::uint8_t ctrlRight = 116;
inline constexpr std::uint8_t ctrlEnd = 117;
inline constexpr std::uint8_t ctrlPgDn = 118;
inline constexpr std::uint8_t ctrlHome = 119;
// altScanOfAscii adds a character's column in the digit row to this: '0' stands tenth, so it gives
// 129.
inline constexpr std::uint8_t alt1 = 120;  // Alt+1..Alt+0, Alt+-, Alt+= are 120..131
inline constexpr std::uint8_t ctrlPgUp = 132;
// Does not follow f10, so counting up from f1 holds only as far as F10.
inline constexpr std::uint8_t f11 = 133;
inline constexpr std::uint8_t f12 = 134;
inline constexpr std::uint8_t shiftF11 = 135;
inline constexpr std::uint8_t shiftF12 = 136;
inline constexpr std::uint8_t ctrlF11 = 137;
inline constexpr std::uint8_t ctrlF12 = 138;
inline constexpr std::uint8_t altF11 = 139;
inline constexpr std::uint8_t altF12 = 140;
inline constexpr std::uint8_t ctrlUp = 141;
inline constexpr std::uint8_t ctrlDown = 145;
inline constexpr std::uint8_t ctrlIns = 146;
inline constexpr std::uint8_t ctrlDel = 147;
// From here to altDel each named code is the plain key's plus 80: home 71 gives 151, del 83 gives
// 163.
inline constexpr std::uint8_t altHome = 151;
inline constexpr std::uint8_t altUp = 152;
inline constexpr std::uint8_t altPgUp = 153;
inline constexpr std::uint8_t altLeft = 155;
inline constexpr std::uint8_t altRight = 157;
inline constexpr std::uint8_t altEnd = 159;
inline constexpr std::uint8_t altDown = 160;
inline constexpr std::uint8_t altPgDn = 161;
inline constexpr std::uint8_t altIns = 162;
inline constexpr std::uint8_t altDel = 163;
inline constexpr std::uint8_t altTab = 165;
}  // namespace scan

// True for the scan codes only an Alt combination produces.
constexpr bool isAltScanCode(std::uint8_t s) {
  // The ranges 16 to 27, 30 to 41 and 43 to 53 are the letter rows of altScanOfAscii, and alt1 to
  // 131 is its digit row, so a change to those tables must be matched here. Pass only the scan
  // code of an extended key: 30 is Alt+A here, but as a plain character it is a control code.
  return s == scan::altEsc || s == scan::altBackspace || s == scan::altEnter || s == scan::altTab ||
         s == 166 || (s >= 16 && s <= 27) || (s >= 30 && s <= 41) || (s >= 43 && s <= 53) ||
         (s >= scan::altF1 && s <= scan::altF1 + 9) || (s >= scan::alt1 && s <= 131) ||
         s == scan::altF11 || s == scan::altF12 || (s >= scan::altHome && s <= scan::altDel);
}

}  // namespace korvela

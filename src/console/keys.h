#pragma once
// Keys are key strings: one character, or two characters (code 0 and the
// scan code) for an extended key. Screens compare them whole.

#include <string>
#include <string_view>

namespace lexi {

using Key = std::string;

namespace key {
inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;

// Scan codes of the extended keys.
inline constexpr int kF1 = 59;  // F1 to F10 are 59 to 68
inline constexpr int kF8 = 66;
inline constexpr int kF11 = 133;
inline constexpr int kF12 = 134;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPageUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPageDown = 81;
inline constexpr int kInsert = 82;
inline constexpr int kDelete = 83;
// The PC's codes for keys held with Shift, Ctrl or Alt. Shift with a cursor
// or editing key gives the key's own code, as on the PC.
inline constexpr int kShiftTab = 15;
inline constexpr int kShiftF1 = 84;  // Shift-F1 to F10 are 84 to 93
inline constexpr int kCtrlF1 = 94;   // Ctrl-F1 to F10 are 94 to 103
inline constexpr int kAltF1 = 104;   // Alt-F1 to F10 are 104 to 113
inline constexpr int kShiftF11 = 135;
inline constexpr int kShiftF12 = 136;
inline constexpr int kCtrlF11 = 137;
inline constexpr int kCtrlF12 = 138;
inline constexpr int kAltF11 = 139;
inline constexpr int kAltF12 = 140;
inline constexpr int kCentre = 76;  // the keypad's 5 with Num Lock off
inline constexpr int kCtrlLeft = 115;
inline constexpr int kCtrlRight = 116;
inline constexpr int kCtrlEnd = 117;
inline constexpr int kCtrlPageDown = 118;
inline constexpr int kCtrlHome = 119;
inline constexpr int kCtrlPageUp = 132;
inline constexpr int kCtrlUp = 141;
inline constexpr int kCtrlCentre = 143;
inline constexpr int kCtrlDown = 145;
inline constexpr int kCtrlInsert = 146;
inline constexpr int kCtrlDelete = 147;
inline constexpr int kCtrlTab = 148;
inline constexpr int kAltHome = 151;
inline constexpr int kAltUp = 152;
inline constexpr int kAltPageUp = 153;
inline constexpr int kAltLeft = 155;
inline constexpr int kAltRight = 157;
inline constexpr int kAltEnd = 159;
inline constexpr int kAltDown = 160;
inline constexpr int kAltPageDown = 161;
inline constexpr int kAltInsert = 162;
inline constexpr int kAltDelete = 163;
inline constexpr int kAltTab = 165;
// A key the PC has no code for (F13 and up, a control sequence the program
// does not know): still one extended key, so that it is never read as
// characters, and one that no screen accepts.
inline constexpr int kUnknown = 255;
}  // namespace key

inline Key CharKey(char c) { return Key(1, c); }
inline Key ExtendedKey(int scanCode) {
  Key k(2, '\0');
  k[1] = static_cast<char>(scanCode);
  return k;
}
inline Key FunctionKey(int n) { return ExtendedKey(key::kF1 + n - 1); }  // F1-F10
inline const Key kEnterKey = CharKey(key::kEnter);
inline const Key kEscKey = CharKey(key::kEsc);
inline const Key kBackspaceKey = CharKey(key::kBackspace);

inline bool IsExtended(std::string_view k) { return k.size() == 2 && k[0] == '\0'; }
inline int ScanCode(std::string_view k) {
  return IsExtended(k) ? static_cast<unsigned char>(k[1]) : -1;
}
// The function key number 1-10 of an extended key, 0 for any other key.
inline int FunctionKeyNumber(std::string_view k) {
  int scan = ScanCode(k);
  return scan >= key::kF1 && scan <= key::kF1 + 9 ? scan - key::kF1 + 1 : 0;
}
inline unsigned char FirstCode(std::string_view k) {
  return k.empty() ? 0 : static_cast<unsigned char>(k[0]);
}

}  // namespace lexi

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
inline constexpr int kF1 = 59;   // F1 to F10 are 59 to 68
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

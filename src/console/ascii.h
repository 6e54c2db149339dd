#pragma once
// ASCII letter case and digits, independent of the locale: names on disk and
// numbers typed at the prompts are compared byte by byte.

namespace lexi {

inline char FoldCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace lexi

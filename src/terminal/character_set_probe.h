#pragma once
// What the terminal decodes when no locale says. A terminal reached with no
// locale set at all (a remote login that passes none) may well decode UTF-8
// all the same; drawing for ASCII there would show the line-drawing set's
// letters instead of boxes where the terminal does not switch to that set.
// So one two-byte UTF-8 character is written at the start of a row and the
// terminal is asked where its cursor is: one column further means it took
// the two bytes for one character.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace lexi {

// True when nothing chose the character set: LC_ALL, LC_CTYPE and LANG are
// unset or empty.
bool NoLocaleChosen();

// A cursor position report (ESC [ row ; column R) found in terminal input.
struct CursorReport {
  std::size_t at = 0;  // where it begins in the bytes
  std::size_t length = 0;
  int row = 0;  // from 1
  int column = 0;
};
std::optional<CursorReport> FindCursorReport(std::string_view bytes);

struct ProbeAnswer {
  // Nothing: no answer within the bound, or one that tells nothing.
  std::optional<bool> utf8;
  // What came from the keyboard meanwhile, the answer left out: keys typed
  // early, which are still the user's.
  std::string typed;
};

// Writes the probe to `out` (a tty in raw mode) and reads the answer from
// `in` for at most `bound`. `askPosition` is the terminal's request for the
// cursor's place (its description's u7).
ProbeAnswer ProbeUtf8(int in, int out, const std::string& askPosition,
                      std::chrono::milliseconds bound);

}  // namespace lexi

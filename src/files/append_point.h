#pragma once
// Where a record appended to an existing list begins. A list written here
// always ends with a comma after a whole pair, but one written by hand may
// end inside a text, inside an unclosed quote, with an unpaired text or with
// the byte 26 of an old editor; a record written straight after such bytes
// would be glued to the last text or paired off by one, and lost.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace lexi {

struct AppendPoint {
  // What the next record must start with: the quote and the comma that close
  // a last text left open, and an empty text that pairs an unpaired one.
  std::string separator;
  // Where a trailing run of byte 26 begins (the reader stops at the first),
  // so that it is cut before anything is added; -1 when there is none.
  off_t cutTo = -1;
};

// Reads the file behind `fd` (read-only, at its start) as the list reader
// does. A file larger than any list (kLongestListFile) is judged from its
// last bytes alone, so that opening stays quick whatever the file.
AppendPoint FindAppendPoint(int fd);

inline constexpr off_t kLongestListFile = 1 << 20;

// Whether `bytes`, written after bytes that left a field open or not
// (`open`), leave one open: only a comma or a line end closes a field, and
// blanks after it open nothing.
bool LeavesFieldOpen(bool open, std::string_view bytes);

}  // namespace lexi

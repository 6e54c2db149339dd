#pragma once
// Opening the answer history for appending, with the checks that keep
// answers out of anything that is not a history: the writer and the
// `progress` notice go through the same rules.

#include <string>

namespace lexi::history {

// Why a history is not appended to.
enum class HistoryRefusal {
  None,
  SystemError,  // the system's errno says why (a missing folder, no right)
  NotRegular,   // a FIFO, a device, a folder: it would block or swallow answers
  ForeignLink,  // a symbolic link another user owns, which is not followed
  NotAHistory,  // a file holding something else than answer lines
};

struct HistoryOpening {
  int descriptor = -1;  // open for reading and appending; -1 when refused
  HistoryRefusal refusal = HistoryRefusal::None;
  int error = 0;                 // with SystemError
  bool empty = false;            // the header line goes first
  bool endsWithLineFeed = true;  // false: another program cut its last line
};

// What the end of an open history holds now.
struct HistoryEnd {
  bool regular = true;  // false: no regular file (nothing else is read)
  bool empty = false;
  bool endsWithLineFeed = true;
};

// Reads the size (past a network client's cached attributes) and the last
// byte of the open file `descriptor`: 0, or the errno.
int ReadHistoryEnd(int descriptor, HistoryEnd& end);

// Whether `bytes` (the beginning of a file) begin with the history's header
// line (columns added later may follow its seven).
bool BeginsWithHeader(std::string_view bytes);

// Opens the history at `path` (creating it, mode 0600, when `create` is set;
// the folders above it are the caller's). Accepted: a regular file that is
// empty or begins with the header line, reached directly or through a
// symbolic link the user owns; a link owned by someone else (a classmate's
// in a shared folder) is not followed. Non-blocking, so that a FIFO in the
// way cannot hold up the caller.
HistoryOpening OpenHistory(const std::string& path, bool create);

}  // namespace lexi::history

#pragma once
// The file work of the answer history, done where it may wait: the file is
// opened at the first line (never before), made with its folders when
// missing (folders 0700, the file 0600, less when the umask says so), and
// each line is one write() on an O_APPEND descriptor, made under a lock on
// the whole file that every session takes, so that sessions sharing the
// file interleave whole lines and only the first writes the header. Nothing in it allocates memory
// once constructed, so that it may run in a process forked from one with
// other threads.

#include <string>
#include <string_view>

#include "history/history_opening.h"

namespace lexi::history {

class HistoryAppender {
 public:
  // An empty path keeps nothing.
  explicit HistoryAppender(std::string path);
  ~HistoryAppender();
  HistoryAppender(const HistoryAppender&) = delete;
  HistoryAppender& operator=(const HistoryAppender&) = delete;

  // Appends one answer line (its line feed included): preceded by the
  // header line in an empty file, and by a line feed when the file's last
  // line was left unended (by another program, or by a write of ours cut
  // short), so that only that line reads as damaged. False when the line
  // was not written: a file that cannot be opened or is no history (see
  // OpenHistory) is skipped for the rest of the session; a write refused
  // (a full disk, a quota) loses that line alone.
  bool Append(std::string_view line);

  // Whether the file could not be opened or was refused.
  bool failed() const { return failed_; }
  HistoryRefusal refusal() const { return refusal_; }
  // Lines that could not be written.
  long skipped() const { return skipped_; }

 private:
  bool OpenOnce();
  // Writes the line at the file's end as it is now (with the header or a
  // line feed first when needed); the caller holds the lock.
  bool AppendAtTheEnd(std::string_view line);

  std::string path_;
  int descriptor_ = -1;
  bool failed_ = false;
  HistoryRefusal refusal_ = HistoryRefusal::None;
  long skipped_ = 0;
};

// Creates the folders above `path` that are missing (mode 0700); false when
// one cannot be made.
bool MakeParentFolders(const std::string& path);

}  // namespace lexi::history

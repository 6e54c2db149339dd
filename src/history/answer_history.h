#pragma once
// The service that keeps every answer given in the full-screen program: the
// Program holds one (tests give it a recording fake or a scratch file).

#include <string>
#include <string_view>

#include "history/history_line.h"

namespace lexi::history {

class AnswerHistory {
 public:
  virtual ~AnswerHistory() = default;
  // Keeps one answer. Never fails: a history that cannot be written is
  // skipped without a word, so it never disturbs a test.
  virtual void Record(const AnswerLine& answer) = 0;
};

// The history file. It is opened at the first answer (never at start-up),
// created with its folders when missing (folders 0700, the file 0600, less
// when the umask says so), and each answer is one write() of one whole line
// on an O_APPEND descriptor, so that sessions sharing the file interleave
// whole lines. The first line of an empty file is preceded by the header
// line, in the same write.
class HistoryFile : public AnswerHistory {
 public:
  // An empty path keeps nothing.
  explicit HistoryFile(std::string path);
  ~HistoryFile() override;
  HistoryFile(const HistoryFile&) = delete;
  HistoryFile& operator=(const HistoryFile&) = delete;

  void Record(const AnswerLine& answer) override;

  // Whether the file could not be opened; every answer is then skipped.
  bool failed() const { return failed_; }
  // Answers that could not be written.
  long skipped() const { return skipped_; }

 private:
  bool OpenOnce();
  // The lists' folder as an absolute path, worked out once.
  const std::string& AbsoluteFolder(std::string_view folder);

  std::string path_;
  int descriptor_ = -1;
  bool failed_ = false;
  bool empty_ = false;  // the file held nothing when opened
  bool lineCut_ = false;  // the last write got only part of its line out
  long skipped_ = 0;
  std::string folderGiven_;
  std::string folderAbsolute_;
};

// Creates the folders above `path` that are missing (mode 0700); false when
// one cannot be made.
bool MakeParentFolders(const std::string& path);

}  // namespace lexi::history

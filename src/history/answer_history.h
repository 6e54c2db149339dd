#pragma once
// The service that keeps every answer given in the full-screen program: the
// Program holds one (tests give it a recording fake or a scratch file).

#include <chrono>
#include <string>
#include <string_view>

#include "history/history_line.h"
#include "history/history_writer.h"

namespace lexi::history {

class AnswerHistory {
 public:
  virtual ~AnswerHistory() = default;
  // Keeps one answer. Never fails and never waits: a history that cannot be
  // written is skipped without a word, so it never disturbs a test.
  virtual void Record(const AnswerLine& answer) = 0;
};

// The history file, written by a HistoryWriter process started at the first
// answer (never at start-up) with a HistoryAppender's file work: the screens
// only format the line and hand it over.
class HistoryFile : public AnswerHistory {
 public:
  // An empty path keeps nothing.
  explicit HistoryFile(std::string path);

  void Record(const AnswerLine& answer) override;

  // At the end of the session, once the terminal is restored: gives the
  // answers not yet written `bound` to reach the file and returns how many
  // did not (they are lost).
  long Finish(std::chrono::milliseconds bound = kHistoryFinishBound);

  const std::string& path() const { return path_; }

 private:
  // The lists' folder as an absolute path, worked out once.
  const std::string& AbsoluteFolder(std::string_view folder);

  std::string path_;
  HistoryWriter writer_;
  std::string folderGiven_;
  std::string folderAbsolute_;
};

// The one line said on standard error when `lost` answers did not reach
// the history at `path` (control characters shown as ?).
std::string LostAnswersNotice(long lost, const std::string& path);

}  // namespace lexi::history

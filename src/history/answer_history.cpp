/*
 * Turns each answer into one line of text and hands it to the writer, whose work is to append it
 * through a HistoryAppender. Record makes the folder absolute before formatting; with an empty
 * path it returns at once.
 */
#include "history/answer_history.h"

#include <climits>
#include <cstdlib>
#include <memory>

#include "history/history_appender.h"

namespace lexi::history {

namespace {

HistoryWriter::LineWork AppendingTo(const std::string& path) {
  if (path.empty()) return {};
  auto appender = std::make_shared<HistoryAppender>(path);
  return [appender](std::string_view line) { return appender->Append(line); };
}

}  // namespace

// The writer's work is built from path_, since the parameter has been moved from; path_ must
// therefore stay declared before writer_.
HistoryFile::HistoryFile(std::string path) : path_(std::move(path)), writer_(AppendingTo(path_)) {}

const std::string& HistoryFile::AbsoluteFolder(std::string_view folder) {
  if (folder != folderGiven_ || folderAbsolute_.empty()) {
    folderGiven_ = folder;
    char resolved[PATH_MAX];
    // A folder that realpath cannot resolve is kept as given, so the answer is still recorded.
    folderAbsolute_ = realpath(folderGiven_.c_str(), resolved) != nullptr ? resolved : folderGiven_;
  }
  return folderAbsolute_;
}

void HistoryFile::Record(const AnswerLine& answer) {
  if (path_.empty()) return;
  AnswerLine resolved = answer;
  resolved.folder = AbsoluteFolder(answer.folder);
  writer_.Send(FormatAnswerLine(resolved));
}

long HistoryFile::Finish(std::chrono::milliseconds bound) { return writer_.Finish(bound); }

std::string LostAnswersNotice(long lost, const std::string& path) {
  std::string shown = path;
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  const std::string count = std::to_string(lost);
  if (lost == 1) {
    return "lexivanta: 1 answer was not written to the answer history " + shown +
           " in time: it is lost";
  }
  return "lexivanta: " + count + " answers were not written to the answer history " + shown +
         " in time: they are lost";
}

}  // namespace lexi::history

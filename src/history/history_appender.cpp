#include "history/history_appender.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "history/history_line.h"

namespace lexi::history {

bool MakeParentFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

HistoryAppender::HistoryAppender(std::string path) : path_(std::move(path)) {}

HistoryAppender::~HistoryAppender() {
  if (descriptor_ >= 0) close(descriptor_);
}

bool HistoryAppender::OpenOnce() {
  if (descriptor_ >= 0) return true;
  if (failed_ || path_.empty()) return false;
  HistoryOpening opening = OpenHistory(path_, true);
  if (opening.refusal == HistoryRefusal::SystemError && opening.error == ENOENT &&
      MakeParentFolders(path_)) {
    opening = OpenHistory(path_, true);
  }
  if (opening.descriptor < 0) {
    failed_ = true;
    refusal_ = opening.refusal;
    return false;
  }
  descriptor_ = opening.descriptor;
  empty_ = opening.empty;
  lineCut_ = !opening.endsWithLineFeed;
  return true;
}

bool HistoryAppender::Append(std::string_view line) {
  if (!OpenOnce()) {
    if (!path_.empty()) ++skipped_;
    return false;
  }
  std::string bytes;
  if (empty_) bytes = kHeaderLine;
  if (lineCut_) bytes += '\n';
  bytes += line;
  ssize_t written = -1;
  do {
    written = write(descriptor_, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  if (written == static_cast<ssize_t>(bytes.size())) {
    empty_ = false;
    lineCut_ = false;
    return true;
  }
  ++skipped_;  // the next line tries again
  if (written > 0) {
    empty_ = false;
    lineCut_ = true;
  }
  return false;
}

}  // namespace lexi::history

#include "history/answer_history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cerrno>
#include <cstdlib>

namespace lexi::history {

bool MakeParentFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

const std::string& HistoryFile::AbsoluteFolder(std::string_view folder) {
  if (folder != folderGiven_ || folderAbsolute_.empty()) {
    folderGiven_ = folder;
    char resolved[PATH_MAX];
    folderAbsolute_ = realpath(folderGiven_.c_str(), resolved) != nullptr ? resolved : folderGiven_;
  }
  return folderAbsolute_;
}

HistoryFile::HistoryFile(std::string path) : path_(std::move(path)) {}

HistoryFile::~HistoryFile() {
  if (descriptor_ >= 0) close(descriptor_);
}

bool HistoryFile::OpenOnce() {
  if (descriptor_ >= 0) return true;
  if (failed_ || path_.empty()) return false;
  // Non-blocking, so that a FIFO in the way cannot hold up the test.
  const int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  descriptor_ = open(path_.c_str(), flags, 0600);
  if (descriptor_ < 0 && errno == ENOENT && MakeParentFolders(path_)) {
    descriptor_ = open(path_.c_str(), flags, 0600);
  }
  struct stat status {};
  if (descriptor_ >= 0 && (fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode))) {
    close(descriptor_);  // a FIFO or a device would block or swallow answers
    descriptor_ = -1;
  }
  if (descriptor_ < 0) {
    failed_ = true;
    return false;
  }
  empty_ = status.st_size == 0;
  return true;
}

void HistoryFile::Record(const AnswerLine& answer) {
  if (!OpenOnce()) {
    if (!path_.empty()) ++skipped_;
    return;
  }
  AnswerLine resolved = answer;
  resolved.folder = AbsoluteFolder(answer.folder);
  std::string bytes;
  if (empty_) bytes = kHeaderLine;
  // A line cut short by an earlier failure is ended first, so that only it
  // reads as damaged.
  if (lineCut_) bytes += '\n';
  bytes += FormatAnswerLine(resolved);
  ssize_t written = -1;
  do {
    written = write(descriptor_, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  if (written == static_cast<ssize_t>(bytes.size())) {
    empty_ = false;
    lineCut_ = false;
  } else {
    ++skipped_;  // a full disk or a quota: the next answer tries again
    if (written > 0) lineCut_ = true;
  }
}

}  // namespace lexi::history

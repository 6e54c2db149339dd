#include "history/history_appender.h"

#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "history/history_line.h"

namespace lexi::history {

bool MakeParentFolders(const std::string& path) {
  // In a fixed buffer: the writer process allocates nothing.
  char folder[PATH_MAX];
  if (path.size() >= sizeof folder) return false;
  path.copy(folder, path.size());
  folder[path.size()] = '\0';
  for (char* slash = std::strchr(folder + 1, '/'); slash != nullptr;
       slash = std::strchr(slash + 1, '/')) {
    *slash = '\0';
    const bool made = mkdir(folder, 0700) == 0 || errno == EEXIST;
    *slash = '/';
    if (!made) return false;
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
  // One writev() of the header, the line feed and the line: as one write on
  // O_APPEND, and nothing allocated.
  static constexpr char kLineFeed = '\n';
  iovec parts[3];
  int count = 0;
  std::size_t size = 0;
  const auto add = [&](const void* bytes, std::size_t length) {
    parts[count++] = {const_cast<void*>(bytes), length};
    size += length;
  };
  if (empty_) add(kHeaderLine.data(), kHeaderLine.size());
  if (lineCut_) add(&kLineFeed, 1);
  add(line.data(), line.size());
  ssize_t written = -1;
  do {
    written = writev(descriptor_, parts, count);
  } while (written < 0 && errno == EINTR);
  if (written == static_cast<ssize_t>(size)) {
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

#include "history/history_appender.h"

#include <fcntl.h>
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

namespace {

// Waits for (F_WRLCK) or gives back (F_UNLCK) the lock on the whole file
// that every session appending to it takes around its line. A lock of the
// open file description, so two appenders of one process exclude each other
// too; the per-process kind where the system has none. False when the file
// system keeps no locks (the line is then written without).
bool LockWholeFile(int descriptor, short type) {
  struct flock whole {};
  whole.l_type = type;
  whole.l_whence = SEEK_SET;
  for (const int command : {F_OFD_SETLKW, F_SETLKW}) {
    int result = -1;
    do {
      result = fcntl(descriptor, command, &whole);
    } while (result < 0 && errno == EINTR);
    if (result == 0) return true;
    if (errno != EINVAL) return false;
  }
  return false;
}

}  // namespace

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
  return true;
}

bool HistoryAppender::Append(std::string_view line) {
  if (!OpenOnce()) {
    if (!path_.empty()) ++skipped_;
    return false;
  }
  // Under the lock, the file's end is what the other sessions' last whole
  // line left: whether it is empty (the header goes first) or ends in the
  // middle of a line (a line feed goes first) is asked again for each line.
  const bool locked = LockWholeFile(descriptor_, F_WRLCK);
  const bool written = AppendAtTheEnd(line);
  if (locked) LockWholeFile(descriptor_, F_UNLCK);
  if (!written) ++skipped_;  // the next line tries again
  return written;
}

bool HistoryAppender::AppendAtTheEnd(std::string_view line) {
  HistoryEnd end;
  if (ReadHistoryEnd(descriptor_, end) != 0 || !end.regular) return false;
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
  if (end.empty) add(kHeaderLine.data(), kHeaderLine.size());
  if (!end.endsWithLineFeed) add(&kLineFeed, 1);
  add(line.data(), line.size());
  ssize_t written = -1;
  do {
    written = writev(descriptor_, parts, count);
  } while (written < 0 && errno == EINTR);
  return written == static_cast<ssize_t>(size);
}

}  // namespace lexi::history

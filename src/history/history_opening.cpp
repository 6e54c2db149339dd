#include "history/history_opening.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "history/history_line.h"

namespace lexi::history {

namespace {

constexpr int kOpenFlags = O_RDWR | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// The header without its line feed: a later version may add columns.
constexpr std::string_view kHeaderColumns = kHeaderLine.substr(0, kHeaderLine.size() - 1);

HistoryOpening Refused(HistoryRefusal refusal, int error = 0) {
  HistoryOpening refused;
  refused.refusal = refusal;
  refused.error = error;
  return refused;
}

// Opens the final name itself, or through a link only when it is the user's.
int OpenFollowingOwnLinks(const std::string& path, int flags, HistoryRefusal& refusal) {
  const int descriptor = open(path.c_str(), flags | O_NOFOLLOW, 0600);
  if (descriptor >= 0 || errno != ELOOP) return descriptor;
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0) return -1;
  if (!S_ISLNK(link.st_mode)) {
    errno = ELOOP;
    return -1;
  }
  if (link.st_uid != geteuid()) {
    refusal = HistoryRefusal::ForeignLink;
    return -1;
  }
  return open(path.c_str(), flags, 0600);
}

// Reads up to `size` bytes at `offset`; the count read, -1 on failure.
ssize_t ReadAt(int descriptor, char* into, std::size_t size, off_t offset) {
  ssize_t got = -1;
  do {
    got = pread(descriptor, into, size, offset);
  } while (got < 0 && errno == EINTR);
  return got;
}

// Checks what the open file holds; the refusal when it is no history.
HistoryRefusal CheckContent(int descriptor, HistoryOpening& opening, int& error) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0) {
    error = errno;
    return HistoryRefusal::SystemError;
  }
  if (!S_ISREG(status.st_mode)) return HistoryRefusal::NotRegular;
  opening.empty = status.st_size == 0;
  if (opening.empty) return HistoryRefusal::None;
  char start[kHeaderLine.size()];
  const ssize_t got = ReadAt(descriptor, start, sizeof start, 0);
  if (got < 0) {
    error = errno;
    return HistoryRefusal::SystemError;
  }
  if (!BeginsWithHeader(std::string_view(start, static_cast<std::size_t>(got)))) {
    return HistoryRefusal::NotAHistory;
  }
  char last = '\n';
  if (ReadAt(descriptor, &last, 1, status.st_size - 1) != 1) {
    error = errno != 0 ? errno : EIO;
    return HistoryRefusal::SystemError;
  }
  opening.endsWithLineFeed = last == '\n';
  return HistoryRefusal::None;
}

}  // namespace

bool BeginsWithHeader(std::string_view bytes) {
  if (!bytes.starts_with(kHeaderColumns)) return false;
  if (bytes.size() == kHeaderColumns.size()) return true;  // a file cut after it
  const char next = bytes[kHeaderColumns.size()];
  return next == '\n' || next == '\t';
}

HistoryOpening OpenHistory(const std::string& path, bool create) {
  HistoryRefusal refusal = HistoryRefusal::SystemError;
  const int descriptor = OpenFollowingOwnLinks(path, kOpenFlags | (create ? O_CREAT : 0), refusal);
  if (descriptor < 0) return Refused(refusal, refusal == HistoryRefusal::SystemError ? errno : 0);
  HistoryOpening opening;
  opening.descriptor = descriptor;
  int error = 0;
  opening.refusal = CheckContent(descriptor, opening, error);
  if (opening.refusal != HistoryRefusal::None) {
    close(descriptor);
    return Refused(opening.refusal, error);
  }
  return opening;
}

}  // namespace lexi::history

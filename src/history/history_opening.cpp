/*
 * Opens the history first and examines it through the descriptor afterwards, so the checks speak
 * of the very file that answers will go to. OpenHistory gets the descriptor from
 * OpenFollowingOwnLinks and passes it to CheckContent, which looks at the type, the size, the last
 * byte and the header, in that order. An accepted descriptor is the caller's to close; a refused
 * one is closed here.
 */
#include "history/history_opening.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/folder_calls.h"
#include "history/history_line.h"

namespace lexi::history {

namespace {

// Reading is needed as well as appending, because the checks look at the header and the last byte
// through this same descriptor.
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
  // O_NOFOLLOW makes a link in the final name fail with ELOOP, while links among the folders
  // before it are still followed. The mode matters only when O_CREAT is among the flags.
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
  // pread leaves the file offset alone, and a read interrupted by a signal is tried again.
  ssize_t got = -1;
  do {
    got = pread(descriptor, into, size, offset);
  } while (got < 0 && errno == EINTR);
  return got;
}

// Checks what the open file holds; the refusal when it is no history.
HistoryRefusal CheckContent(int descriptor, HistoryOpening& opening, int& error) {
  HistoryEnd end;
  error = ReadHistoryEnd(descriptor, end);
  if (error != 0) return HistoryRefusal::SystemError;
  if (!end.regular) return HistoryRefusal::NotRegular;
  opening.empty = end.empty;
  opening.endsWithLineFeed = end.endsWithLineFeed;
  // An empty file is accepted before the header check, which it would fail.
  if (end.empty) return HistoryRefusal::None;
  // One byte longer than the column names, so that BeginsWithHeader can see what follows the last
  // of them.
  char start[kHeaderLine.size()];
  const ssize_t got = ReadAt(descriptor, start, sizeof start, 0);
  if (got < 0) {
    error = errno;
    return HistoryRefusal::SystemError;
  }
  if (!BeginsWithHeader(std::string_view(start, static_cast<std::size_t>(got)))) {
    return HistoryRefusal::NotAHistory;
  }
  return HistoryRefusal::None;
}

}  // namespace

int ReadHistoryEnd(int descriptor, HistoryEnd& end) {
  struct stat status {};
  if (folder_calls::StatFromFileSystem(descriptor, status) != 0) return errno;
  end.regular = S_ISREG(status.st_mode);
  end.empty = status.st_size == 0;
  // Set before the early return, so an empty file counts as having no cut line to finish.
  end.endsWithLineFeed = true;
  if (!end.regular || end.empty) return 0;
  char last = '\n';
  if (ReadAt(descriptor, &last, 1, status.st_size - 1) != 1) return errno != 0 ? errno : EIO;
  end.endsWithLineFeed = last == '\n';
  return 0;
}

bool BeginsWithHeader(std::string_view bytes) {
  if (!bytes.starts_with(kHeaderColumns)) return false;
  if (bytes.size() == kHeaderColumns.size()) return true;  // a file cut after it
  const char next = bytes[kHeaderColumns.size()];
  // The last name must end here: "folder" followed by a tab and another column passes, "folders"
  // does not.
  return next == '\n' || next == '\t';
}

HistoryOpening OpenHistory(const std::string& path, bool create) {
  HistoryRefusal refusal = HistoryRefusal::SystemError;
  const int descriptor = OpenFollowingOwnLinks(path, kOpenFlags | (create ? O_CREAT : 0), refusal);
  // errno means something only while the refusal is still SystemError; a foreign link is reported
  // with 0.
  if (descriptor < 0) return Refused(refusal, refusal == HistoryRefusal::SystemError ? errno : 0);
  HistoryOpening opening;
  opening.descriptor = descriptor;
  int error = 0;
  opening.refusal = CheckContent(descriptor, opening, error);
  if (opening.refusal != HistoryRefusal::None) {
    // The error was saved by CheckContent, so whatever close does to errno does not matter.
    close(descriptor);
    return Refused(opening.refusal, error);
  }
  return opening;
}

}  // namespace lexi::history

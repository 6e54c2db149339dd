#include "files/commit_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "console/errors.h"
#include "files/folder_calls.h"
#include "files/scratch_names.h"

namespace lexi {
namespace {

constexpr std::time_t kLeftBehindAfterSeconds = 60;  // a commit takes milliseconds

CommitLock::Clock lockClock = nullptr;  // nullptr: the system's own

std::time_t Now() { return lockClock != nullptr ? lockClock() : std::time(nullptr); }

// Dated further from now than any live holder could have dated it, in the
// past or (a clock running ahead, a planted file) in the future.
bool LeftBehindAt(std::time_t dated) {
  const std::time_t now = Now();
  return now - dated > kLeftBehindAfterSeconds || dated - now > kLeftBehindAfterSeconds;
}

bool CannotWriteThere(int errnoValue) {
  return errnoValue == EACCES || errnoValue == EPERM || errnoValue == EROFS;
}

// "HOST PID": who holds it.
std::string Owner() {
  return scratch_names::ThisHost() + " " + std::to_string(static_cast<long>(getpid()));
}

}  // namespace

std::string CommitLock::NameFor(const std::string& listName) {
  return ".lexivanta-" + listName + ".lock";
}

CommitLock::Clock CommitLock::ReplaceClock(Clock replacement) {
  const Clock previous = lockClock;
  lockClock = replacement;
  return previous;
}

CommitLock::CommitLock(int folderFd, const std::string& listName)
    : folderFd_(folderFd), name_(NameFor(listName)) {
  bool taken = TryCreate();
  if (!taken) {
    // Tried once more when its holder has ended meanwhile, and taken over
    // once when the lock file was surely left behind. A lock file this
    // client does not see is never removed: a client may answer from a
    // stale listing (sshfs), and the name it would remove on the server can
    // be another program's live lock.
    switch (CurrentHolder()) {
      case Holder::Gone: taken = TryCreate(); break;
      case Holder::LeftBehind:
        if (unlinkat(folderFd_, name_.c_str(), 0) == 0) taken = TryCreate();
        break;
      case Holder::Live: break;
    }
  }
  if (!taken)
    throw ErrorRaised(error::kWriteProtected, "the file is being changed by another program");
  RefreshFolderAttributes();
}

void CommitLock::RefreshFolderAttributes() const {
  // What is read under the lock must be the server's, yet an sshfs client
  // answers a file's size and times from its own cache for 20 seconds,
  // whatever the kernel asks, and the kernel caps reads at that size: a
  // record another machine added meanwhile would go unseen. Making the lock
  // file dropped the client's listing of this folder; reading the folder
  // afresh now makes it store every entry's attributes as the server sends
  // them. Elsewhere this is one short scan of the folder.
  try {
    folder_calls::FolderScan scan(folderFd_);
    while (scan.Next() != nullptr) {
    }
  } catch (const ErrorRaised&) {
    // An unreadable folder: the reads that follow report what is wrong.
  }
}

CommitLock::~CommitLock() {
  if (held_) unlinkat(folderFd_, name_.c_str(), 0);
}

bool CommitLock::TryCreate() {
  const int fd =
      openat(folderFd_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    const int failure = errno;
    if (CannotWriteThere(failure) && !NameTaken()) return true;  // not held, nothing to hold
    if (failure != EEXIST) folder_calls::RaiseErrno(failure);
    return false;
  }
  folder_calls::WriteAll(fd, Owner());
  close(fd);
  held_ = true;
  return true;
}

bool CommitLock::NameTaken() const {
  // A refusal to create the lock file is no proof the folder is closed to
  // writing: an sftp server answers an exclusive create of a name another
  // client holds with a bare failure, which sshfs reports as EPERM. Only a
  // name that is truly free means there is nothing to hold.
  struct stat info {};
  return fstatat(folderFd_, name_.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

CommitLock::Holder CommitLock::CurrentHolder() const {
  // Judged by its age alone: who holds it is read through a client's cache,
  // which may still show an earlier holder that has ended, and taking over
  // a live lock would let two commits through.
  struct stat info {};
  if (fstatat(folderFd_, name_.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? Holder::Gone : Holder::Live;
  }
  if (const char* kind = folder_calls::NonRegularKind(info.st_mode)) {
    // Not made by this program, and not ours to remove.
    throw ErrorRaised(error::kWriteProtected,
                      name_ + " is " + kind +
                          ", not a lock file: the list cannot be changed until it is removed");
  }
  return LeftBehindAt(info.st_mtime) ? Holder::LeftBehind : Holder::Live;
}

}  // namespace lexi

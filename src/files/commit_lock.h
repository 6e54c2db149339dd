#pragma once
// A short lock on one list that every machine sharing the folder sees: a
// file ".lexivanta-NAME.lock" made with O_EXCL beside the list (exclusive
// creation is done by the server itself on NFS, SMB and sftp alike, where
// advisory locks may stay on each client). It is held only for the moment
// a change walk checks the list and renames its new version into place, and
// while one record is added, so that no record falls between the check and
// the rename. It is never waited for: held elsewhere, 70 (in use).

#include <ctime>
#include <string>

namespace lexi {

class CommitLock {
 public:
  // Takes it in `folderFd` for the list `listName` (70 when another program
  // holds it). One dated more than a minute before now was left by a program
  // that ended in the middle, and is taken over; so is one dated more than a
  // minute after now (a planted file, or a machine whose clock runs that far
  // ahead), which no live holder made. Anything but a regular file under the
  // lock's name (a folder, a FIFO, a link) is no lock this program made and
  // is never removed: 70, naming it. Where the folder may not be written to,
  // nothing is taken (nothing can be committed there either).
  CommitLock(int folderFd, const std::string& listName);
  ~CommitLock();
  CommitLock(const CommitLock&) = delete;
  CommitLock& operator=(const CommitLock&) = delete;

  static std::string NameFor(const std::string& listName);

  // The clock a lock file's date is judged by (time(nullptr)), replaceable
  // so that tests can set the time; nullptr puts the system's back. Returns
  // the clock it replaces.
  using Clock = std::time_t (*)();
  static Clock ReplaceClock(Clock clock);

 private:
  bool TryCreate();
  bool NameTaken() const;
  // What stands in the way of taking the lock: nothing any more (its holder
  // ended meanwhile), a live holder, or a lock file left behind.
  enum class Holder { Gone, Live, LeftBehind };
  Holder CurrentHolder() const;
  void RefreshFolderAttributes() const;

  int folderFd_;
  std::string name_;
  bool held_ = false;
};

}  // namespace lexi

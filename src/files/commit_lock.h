#pragma once
// A short lock on one list that every machine sharing the folder sees: a
// file ".lexivanta-NAME.lock" made with O_EXCL beside the list (exclusive
// creation is done by the server itself on NFS, SMB and sftp alike, where
// advisory locks may stay on each client). It is held only for the moment
// a change walk checks the list and renames its new version into place, and
// while one record is added, so that no record falls between the check and
// the rename. It is never waited for: held elsewhere, 70 (in use).

#include <string>

namespace lexi {

class CommitLock {
 public:
  // Takes it in `folderFd` for the list `listName` (70 when another program
  // holds it; one older than a minute was left by a program that ended in
  // the middle, and is taken over). Where the folder may not be written to, nothing
  // is taken (nothing can be committed there either).
  CommitLock(int folderFd, const std::string& listName);
  ~CommitLock();
  CommitLock(const CommitLock&) = delete;
  CommitLock& operator=(const CommitLock&) = delete;

  static std::string NameFor(const std::string& listName);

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

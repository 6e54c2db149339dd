#pragma once
// Complete new files put under their names in one step, for programs that
// write a whole file at once (the command line's import of lists, and the
// PDF documents of its print and quiz commands). Nothing shares a
// scratch name: each new version is an unnamed file (or, where the system
// makes none, a scratch file of a name no other program uses), written and
// synced whole before it becomes visible. A new list is made visible by a
// link that fails on a name already taken, so two programs creating one list
// at once never overwrite each other: one wins, the other is told the list
// exists. A replacement locks the name first, whether or not a file has it
// yet: an existing file is locked (as the full-screen program locks a list
// it changes or adds to) and checked to be the same file when it is
// replaced; a list created meanwhile under a free name is locked in turn and
// replaced, or refused when another program holds it.
//
// Failures raise ErrorRaised with the file service's numbers: 58 when a new
// list's name is taken (in any letter case, for lists), 70 when another
// program holds the list, 64 for what is no regular file, the system's
// errors otherwise.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lexi {

// How the last step went once every file is in place: a failed sync of the
// folder (its errno here) means the lists were replaced or created but their
// folder entries may not yet be on the disk itself.
struct PublishOutcome {
  int folderSyncErrno = 0;
};

// The call that puts a folder's entries on the disk: 0, or the errno of the
// failure (replaceable for tests of a disk that fails it).
using FolderSyncCall = std::function<int(int folderFd)>;

// How a name finds the file it stands for: in any letter case, as the file
// service finds lists, or only exactly (any other file, such as a document).
enum class NameMatch { AnyCase, Exact };

class ListPublisher {
 public:
  // Works in the folder `folderPath` (opened once; a failure is raised by the
  // first Add).
  explicit ListPublisher(const std::string& folderPath, FolderSyncCall syncFolder = {},
                         NameMatch match = NameMatch::AnyCase);
  ~ListPublisher();
  ListPublisher(const ListPublisher&) = delete;
  ListPublisher& operator=(const ListPublisher&) = delete;

  // Prepares `bytes` as the new contents of the list file `name`, written
  // and synced, not yet visible. Without `replacing`, a name taken in any
  // letter case raises 58 now; with it, an existing file is locked now (70
  // when another program holds it).
  void Add(std::string_view name, std::string_view bytes, bool replacing);

  // Makes every prepared list visible, in the order added. When one fails,
  // the new lists made visible before it are removed again (replaced ones
  // cannot be put back: their old bytes are gone) and the failure is raised.
  PublishOutcome PublishAll();
  // The place, in the order added, of the list whose publication failed.
  std::size_t FailedAt() const { return failedAt_; }

  // The names of the files of the folder that differ from `name` only in
  // letter case, or are it (only it, matching exactly).
  std::vector<std::string> NamesLike(std::string_view name) const;

 private:
  struct Prepared;
  void Publish(Prepared& prepared);
  void PublishNew(Prepared& prepared);
  void PublishOver(Prepared& prepared);
  void Withdraw(Prepared& prepared);

  int folderFd_ = -1;
  int folderErrno_ = 0;
  unsigned scratchCounter_ = 0;
  std::size_t failedAt_ = 0;
  FolderSyncCall syncFolder_;
  NameMatch match_;
  std::vector<std::unique_ptr<Prepared>> prepared_;
};

}  // namespace lexi

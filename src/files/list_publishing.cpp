#include "files/list_publishing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "console/ascii.h"
#include "console/errors.h"
#include "files/files.h"
#include "files/folder_calls.h"

namespace lexi {

using namespace folder_calls;

namespace {

constexpr int kLockAttempts = 100;  // a name given to new files this often meanwhile is given up

[[noreturn]] void RaiseInUse() {
  throw ErrorRaised(error::kWriteProtected, "the file is in use by another program");
}

[[noreturn]] void RaiseTaken() { throw ErrorRaised(error::kFileExists, "the file exists"); }

void CheckName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    throw ErrorRaised(error::kBadFileName);
  }
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

bool StillNamed(int folderFd, const std::string& name, int fd) {
  struct stat opened {};
  struct stat named {};
  return fstat(fd, &opened) == 0 && fstatat(folderFd, name.c_str(), &named, 0) == 0 &&
         SameFile(opened, named);
}

int DefaultFolderSync(int folderFd) { return SyncToDisk(folderFd, false); }

// Only a regular file is replaced: the name (where a link points) must not
// stand for a folder, device, FIFO or socket. Looked at before anything is
// opened, as opening a device may already do something.
void RefuseUnlessRegularAt(int folderFd, const std::string& name) {
  struct stat info {};
  if (fstatat(folderFd, name.c_str(), &info, 0) == 0) RefuseUnlessRegular(info);
}

}  // namespace

// One list's new version: its scratch file, where it goes, and the lock on
// the file it replaces.
struct ListPublisher::Prepared {
  std::string name;  // as asked for
  bool replacing = false;
  ScratchFile scratch;
  int targetFolder = -1;
  bool ownsTargetFolder = false;
  std::string targetName;  // the name on disk it takes (where a link points)
  int lockFd = -1;         // on the file replaced; -1 while the name is free
  mode_t oldMode = 0;
  bool published = false;
  bool created = false;  // published under a name that was free

  ~Prepared() {
    if (!published && !scratch.name.empty()) unlinkat(targetFolder, scratch.name.c_str(), 0);
    if (scratch.fd >= 0) close(scratch.fd);
    if (lockFd >= 0) close(lockFd);
    if (ownsTargetFolder) close(targetFolder);
  }
};

ListPublisher::ListPublisher(const std::string& folderPath, FolderSyncCall syncFolder,
                             NameMatch match)
    : syncFolder_(syncFolder ? std::move(syncFolder) : FolderSyncCall(DefaultFolderSync)),
      match_(match) {
  folderFd_ = open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd_ < 0) folderErrno_ = errno;
}

ListPublisher::~ListPublisher() {
  prepared_.clear();
  if (folderFd_ >= 0) close(folderFd_);
}

std::vector<std::string> ListPublisher::NamesLike(std::string_view name) const {
  std::vector<std::string> names;
  if (folderFd_ < 0) RaiseErrno(folderErrno_);
  if (match_ == NameMatch::Exact) {
    CheckName(name);
    struct stat info {};
    if (fstatat(folderFd_, std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
      names.emplace_back(name);
    } else if (errno != ENOENT) {
      RaiseErrno(errno);
    }
    return names;
  }
  FolderScan scan(folderFd_);
  while (const dirent* entry = scan.Next()) {
    if (SameNameIgnoringCase(entry->d_name, name)) names.emplace_back(entry->d_name);
  }
  return names;
}

namespace {

// The file `name` stands for, opened and locked, and checked to be still the
// file of that name once locked.
int LockNamed(int folderFd, const std::string& name) {
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    RefuseUnlessRegularAt(folderFd, name);
    if (faccessat(folderFd, name.c_str(), W_OK, AT_EACCESS) != 0) RaiseErrno(errno);
    const int fd = OpenEntry(folderFd, name, O_RDWR);
    if (fd < 0) RaiseErrno(errno);
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      close(fd);
      RaiseInUse();  // swapped for something else since it was looked at
    }
    if (!TryLock(fd)) {
      close(fd);
      RaiseInUse();
    }
    if (StillNamed(folderFd, name, fd)) return fd;
    close(fd);
  }
  RaiseInUse();
}

}  // namespace

void ListPublisher::Add(std::string_view name, std::string_view bytes, bool replacing) {
  CheckName(name);
  auto prepared = std::make_unique<Prepared>();
  prepared->name = std::string(name);
  prepared->replacing = replacing;
  const std::vector<std::string> existing = NamesLike(name);
  std::optional<FinalPlace> place;
  if (existing.empty()) {
    place.emplace(folderFd_, prepared->name);
  } else {
    // The exact name first, as the file service finds names. What is no
    // regular file is named as what it is, replacing or not.
    const bool exact =
        std::find(existing.begin(), existing.end(), prepared->name) != existing.end();
    const std::string& named = exact ? prepared->name : existing.front();
    RefuseUnlessRegularAt(folderFd_, named);
    if (!replacing) RaiseTaken();
    place.emplace(folderFd_, named);
    prepared->lockFd = LockNamed(place->folder(), place->name());
    struct stat old {};
    if (fstat(prepared->lockFd, &old) == 0) prepared->oldMode = old.st_mode & 07777;
  }
  prepared->targetName = place->name();
  prepared->targetFolder = place->ReleaseFolder(prepared->ownsTargetFolder);
  prepared->scratch = CreateScratch(prepared->targetFolder, scratchCounter_);
  if (prepared->lockFd >= 0 && fchmod(prepared->scratch.fd, prepared->oldMode) != 0) {
    RaiseErrno(errno);
  }
  if (int failure = WriteAll(prepared->scratch.fd, bytes)) RaiseErrno(failure);
  if (int failure = SyncToDisk(prepared->scratch.fd, false)) RaiseErrno(failure);
  prepared_.push_back(std::move(prepared));
}

void ListPublisher::PublishNew(Prepared& prepared) {
  int failure = 0;
  if (!NamesLike(prepared.name).empty()) {
    failure = EEXIST;
  } else if (prepared.scratch.name.empty()) {
    const std::string self = "/proc/self/fd/" + std::to_string(prepared.scratch.fd);
    if (linkat(AT_FDCWD, self.c_str(), prepared.targetFolder, prepared.targetName.c_str(),
               AT_SYMLINK_FOLLOW) != 0) {
      failure = errno;
    }
  } else {
    try {
      RenameWithoutReplacing(prepared.targetFolder, prepared.scratch.name, prepared.targetName);
      prepared.scratch.name.clear();
    } catch (const ErrorRaised& raised) {
      if (raised.number() != error::kFileExists) throw;
      failure = EEXIST;
    }
  }
  if (failure == 0) {
    prepared.created = true;
    return;
  }
  if (failure != EEXIST) RaiseErrno(failure);
  if (!prepared.replacing) RaiseTaken();
  // Created meanwhile by another program: locked like any list replaced.
  const std::vector<std::string> existing = NamesLike(prepared.name);
  if (existing.empty()) RaiseInUse();  // gone again: given up rather than chased
  prepared.targetName = existing.front();
  prepared.lockFd = LockNamed(prepared.targetFolder, prepared.targetName);
  PublishOver(prepared);
}

void ListPublisher::PublishOver(Prepared& prepared) {
  // The lock keeps other programs from writing the file, not from putting
  // another file under its name: it must still be the one locked.
  if (!StillNamed(prepared.targetFolder, prepared.targetName, prepared.lockFd)) RaiseInUse();
  if (int failure = NameScratch(prepared.targetFolder, prepared.scratch, scratchCounter_)) {
    RaiseErrno(failure);
  }
  if (renameat(prepared.targetFolder, prepared.scratch.name.c_str(), prepared.targetFolder,
               prepared.targetName.c_str()) != 0) {
    RaiseErrno(errno);
  }
  prepared.scratch.name.clear();
}

void ListPublisher::Publish(Prepared& prepared) {
  if (prepared.lockFd >= 0) {
    PublishOver(prepared);
  } else {
    PublishNew(prepared);
  }
  prepared.published = true;
}

void ListPublisher::Withdraw(Prepared& prepared) {
  if (!prepared.created) return;
  if (StillNamed(prepared.targetFolder, prepared.targetName, prepared.scratch.fd)) {
    unlinkat(prepared.targetFolder, prepared.targetName.c_str(), 0);
  }
}

PublishOutcome ListPublisher::PublishAll() {
  for (std::size_t i = 0; i < prepared_.size(); ++i) {
    try {
      Publish(*prepared_[i]);
    } catch (const ErrorRaised&) {
      failedAt_ = i;
      for (std::size_t k = 0; k < i; ++k) Withdraw(*prepared_[k]);
      throw;
    }
  }
  PublishOutcome outcome;
  for (const auto& prepared : prepared_) {
    if (int failure = syncFolder_(prepared->targetFolder)) outcome.folderSyncErrno = failure;
  }
  return outcome;
}

}  // namespace lexi

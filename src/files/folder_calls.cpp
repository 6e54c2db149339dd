#include "files/folder_calls.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "files/files.h"
#include "files/scratch_names.h"

namespace lexi::folder_calls {

namespace {

constexpr int kNewFilePermissions = 0666;  // narrowed by the umask
constexpr int kScratchAttempts = 100;
constexpr int kLongestLinkChain = 40;  // as the system itself follows

bool unnamedScratchAllowed = true;
bool exclusiveRenameAndLinksAllowed = true;
SyncCall syncCall = nullptr;    // nullptr: the system's own
WriteCall writeCall = nullptr;  // likewise

bool ExclusiveRenameUnsupported(int errnoValue) {
  return errnoValue == EINVAL || errnoValue == ENOSYS || errnoValue == ENOTSUP ||
         errnoValue == EOPNOTSUPP;
}

bool LinksUnsupported(int errnoValue) {
  return errnoValue == EPERM || errnoValue == ENOTSUP || errnoValue == EOPNOTSUPP;
}

bool UnnamedFilesUnsupported(int errnoValue) {
  return errnoValue == EOPNOTSUPP || errnoValue == EISDIR || errnoValue == EINVAL ||
         errnoValue == ENOENT;
}

// An unnamed file is named through /proc; without it, it could never be
// linked into the folder.
bool CanNameUnnamedFiles() { return unnamedScratchAllowed && access("/proc/self/fd", X_OK) == 0; }

int SystemSync(int fd, bool dataOnly) { return dataOnly ? fdatasync(fd) : fsync(fd); }

}  // namespace

void RaiseErrno(int errnoValue) { throw ErrorFromErrno(errnoValue); }

int StatFromFileSystem(int fd, struct stat& info) {
  // The forced statx refreshes what the kernel keeps of the file (a local
  // file system has nothing to refresh); the fstat after it reads that.
  struct statx fresh {};
  statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &fresh);
  return fstat(fd, &info);
}

FolderScan::FolderScan(int folderFd) {
  int fd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) RaiseErrno(errno);
  dir_ = fdopendir(fd);
  if (dir_ == nullptr) {
    int failure = errno;
    close(fd);
    RaiseErrno(failure);
  }
}

FolderScan::~FolderScan() { closedir(dir_); }

const dirent* FolderScan::Next() {
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir_);
    if (entry == nullptr) {
      if (errno != 0) RaiseErrno(errno);
      return nullptr;
    }
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") return entry;
  }
}

bool IsRegularFile(int folderFd, const dirent& entry) {
  if (entry.d_type == DT_REG) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat info {};
  return fstatat(folderFd, entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int OpenEntry(int folderFd, const std::string& name, int flags) {
  int fd = openat(folderFd, name.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                  kNewFilePermissions);
  if (fd < 0) return -1;
  struct stat info {};
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode) ||
      S_ISSOCK(info.st_mode)) {
    close(fd);
    throw ErrorRaised(error::kNotAListFile, "not a regular file");
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

int FolderAccessError(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  close(fd);
  return access(folder.c_str(), R_OK | X_OK) == 0 ? 0 : errno;
}

const char* NonRegularKind(mode_t mode) {
  if (S_ISREG(mode)) return nullptr;
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "an unknown kind of file";
}

void RefuseUnlessRegular(const struct stat& info) {
  if (const char* kind = NonRegularKind(info.st_mode)) {
    throw ErrorRaised(error::kNotAListFile, std::string(kind) + ", not a regular file");
  }
}

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = writeCall != nullptr ? writeCall(fd, bytes.data(), bytes.size())
                                                 : write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that takes nothing would be tried for ever: the file system
    // cannot take more, as when it is full.
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int SyncToDisk(int fd, bool dataOnly) {
  const int result = syncCall != nullptr ? syncCall(fd, dataOnly) : SystemSync(fd, dataOnly);
  // EBADF: a folder opened only to reach its entries.
  if (result == 0 || errno == EINVAL || errno == EROFS || errno == EBADF) return 0;
  return errno;
}

int BytesAsFile(std::string_view bytes) {
  const int fd = memfd_create("lexivanta-list", MFD_CLOEXEC);
  if (fd < 0) return -1;
  if (const int failure = WriteAll(fd, bytes); failure != 0 || lseek(fd, 0, SEEK_SET) != 0) {
    close(fd);
    errno = failure != 0 ? failure : errno;
    return -1;
  }
  return fd;
}

namespace {

// The exclusive rename, else a new link, which fails on an existing name
// just the same: true when done, false when the file system has neither.
bool RenameOrLinkExclusively(int folderFd, const std::string& from, const std::string& to) {
  if (!exclusiveRenameAndLinksAllowed) return false;
  if (renameat2(folderFd, from.c_str(), folderFd, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (!ExclusiveRenameUnsupported(errno)) RaiseErrno(errno);
  if (linkat(folderFd, from.c_str(), folderFd, to.c_str(), 0) == 0) {
    if (unlinkat(folderFd, from.c_str(), 0) == 0) return true;
    int failure = errno;
    unlinkat(folderFd, to.c_str(), 0);
    RaiseErrno(failure);
  }
  if (!LinksUnsupported(errno)) RaiseErrno(errno);
  return false;
}

}  // namespace

void RenameWithoutReplacing(int folderFd, const std::string& from, const std::string& to) {
  if (RenameOrLinkExclusively(folderFd, from, to)) return;
  // No links either (vfat, sshfs without hard links): the name is claimed
  // by creating it exclusively, which fails on a name taken (the server
  // itself decides, on a network file system), and the complete file is
  // renamed over that empty claim.
  const int claim =
      openat(folderFd, to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (claim < 0) RaiseErrno(errno);
  struct stat claimed {};
  const bool known = fstat(claim, &claimed) == 0;
  // Closed first: a FUSE file system renames a replaced file that is still
  // open aside rather than away.
  close(claim);
  if (renameat(folderFd, from.c_str(), folderFd, to.c_str()) == 0) return;
  const int failure = errno;
  struct stat named {};
  if (known && fstatat(folderFd, to.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      SameFile(claimed, named)) {
    unlinkat(folderFd, to.c_str(), 0);
  }
  RaiseErrno(failure);
}

bool TryLock(int fd) {
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    return errno != EWOULDBLOCK;
  }
}

FinalPlace::FinalPlace(int folderFd, std::string name)
    : folderFd_(folderFd), name_(std::move(name)) {
  for (int step = 0; step < kLongestLinkChain; ++step) {
    char target[PATH_MAX];
    const ssize_t length = readlinkat(folderFd_, name_.c_str(), target, sizeof target);
    if (length < 0) {
      if (errno == EINVAL || errno == ENOENT) return;  // no link: the end of the chain
      RaiseErrno(errno);
    }
    if (static_cast<std::size_t>(length) >= sizeof target) RaiseErrno(ENAMETOOLONG);
    const std::string next(target, static_cast<std::size_t>(length));
    const std::size_t slash = next.rfind('/');
    if (slash == std::string::npos) {
      name_ = next;  // beside the link
      continue;
    }
    if (slash + 1 == next.size()) RaiseErrno(EISDIR);
    const std::string folder = slash == 0 ? "/" : next.substr(0, slash);
    const int nextFolder = openat(folderFd_, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (nextFolder < 0) RaiseErrno(errno);
    if (owned_) close(folderFd_);
    folderFd_ = nextFolder;
    owned_ = true;
    name_ = next.substr(slash + 1);
  }
  RaiseErrno(ELOOP);
}

FinalPlace::~FinalPlace() {
  if (owned_) close(folderFd_);
}

int FinalPlace::ReleaseFolder(bool& owned) {
  owned = owned_;
  owned_ = false;
  return folderFd_;
}

std::string ScratchName(unsigned counter) {
  return scratch_names::ScratchName(scratch_names::ThisHost(), getpid(), counter);
}

bool IsScratchName(std::string_view name) { return scratch_names::IsScratchName(name); }

void AllowUnnamedScratchFiles(bool allowed) { unnamedScratchAllowed = allowed; }

void AllowExclusiveRenameAndLinks(bool allowed) { exclusiveRenameAndLinksAllowed = allowed; }

SyncCall ReplaceSyncCall(SyncCall call) {
  const SyncCall previous = syncCall;
  syncCall = call;
  return previous;
}

WriteCall ReplaceWriteCall(WriteCall call) {
  const WriteCall previous = writeCall;
  writeCall = call;
  return previous;
}

ScratchFile CreateScratch(int folderFd, unsigned& counter) {
  ScratchFile scratch;
  if (CanNameUnnamedFiles()) {
    scratch.fd = openat(folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFilePermissions);
    if (scratch.fd < 0 && !UnnamedFilesUnsupported(errno)) RaiseErrno(errno);
  }
  for (int attempt = 0; scratch.fd < 0 && attempt < kScratchAttempts; ++attempt) {
    scratch.name = ScratchName(++counter);
    scratch.fd = openat(folderFd, scratch.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        kNewFilePermissions);
    if (scratch.fd < 0 && errno != EEXIST) RaiseErrno(errno);
  }
  if (scratch.fd < 0) RaiseErrno(EEXIST);
  // Held while the scratch file lives: a locked one is never taken for litter.
  TryLock(scratch.fd);
  return scratch;
}

namespace {

// A scratch file that is litter (scratch_names::IsLitter) and that nobody
// holds locked, still under the name it was found by.
bool IsLeftOver(int folderFd, const char* name) {
  const int fd = openat(folderFd, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat opened {};
  struct stat named {};
  const bool leftOver = fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                        scratch_names::IsLitter(name, opened.st_mtime, std::time(nullptr),
                                                scratch_names::ProcessGone) &&
                        flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                        fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                        SameFile(opened, named);
  close(fd);
  return leftOver;
}

}  // namespace

void RemoveStaleScratchFiles(int folderFd) {
  try {
    FolderScan scan(folderFd);
    while (const dirent* entry = scan.Next()) {
      if (IsScratchName(entry->d_name) && IsLeftOver(folderFd, entry->d_name))
        unlinkat(folderFd, entry->d_name, 0);
    }
  } catch (const ErrorRaised&) {
    // An unreadable folder fails again, with its panel, when it is used.
  }
}

int NameScratch(int folderFd, ScratchFile& scratch, unsigned& counter) {
  if (!scratch.name.empty()) return 0;
  const std::string self = "/proc/self/fd/" + std::to_string(scratch.fd);
  for (int attempt = 0; attempt < kScratchAttempts; ++attempt) {
    const std::string name = ScratchName(++counter);
    if (linkat(AT_FDCWD, self.c_str(), folderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      scratch.name = name;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

}  // namespace lexi::folder_calls

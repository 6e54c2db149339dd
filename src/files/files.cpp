// The file service: numbered files in one working folder, reached only through
// the folder's descriptor (openat and friends), names matched without regard
// to letter case.
#include "files/files.h"

#include "files/append_point.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/ascii.h"
#include "files/commit_lock.h"
#include "files/field_reader.h"
#include "files/file_snapshot.h"
#include "files/folder_calls.h"

namespace lexi {

using namespace folder_calls;

namespace {

constexpr int kLockAttempts = 100;  // a file replaced this often meanwhile is given up
// A replacement is written in pieces of this size, not record by record: on
// a network file system every write is a round trip to the server.
constexpr std::size_t kReplacementPiece = 256 * 1024;
// Why a commit failed when it was no failing call: the list on disk is no
// longer the one that was read.
constexpr int kChangedMeanwhile = -1;

[[noreturn]] void Raise(int number) { throw ErrorRaised(number); }
// A file this user may not read is, for him, no file by that name (and the
// no-such-file panel then leads back to where he came from).
[[noreturn]] void RaiseOpeningFailure(int failure) {
  if (failure == EACCES || failure == EPERM)
    throw ErrorRaised(error::kFileNotFound, std::strerror(failure));
  RaiseErrno(failure);
}

[[noreturn]] void RaiseInUse() {
  throw ErrorRaised(error::kWriteProtected, "the file is in use by another program");
}

[[noreturn]] void RaiseLinkRefused() {
  throw ErrorRaised(error::kWriteProtected, "a link is not written through here");
}

[[noreturn]] void RaiseChangedMeanwhile() {
  throw ErrorRaised(error::kWriteProtected, "the file was changed by another program meanwhile");
}

[[noreturn]] void RaiseCommitFailure(int failure) {
  if (failure == kChangedMeanwhile) RaiseChangedMeanwhile();
  RaiseErrno(failure);
}

// A name must stay a plain entry of the working folder.
void CheckName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    Raise(error::kBadFileName);
  }
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

std::string AbsolutePath(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string result = resolved;
  free(resolved);
  return result;
}

// Where a record appended to the existing file `name` begins. Unreadable
// files are taken to end cleanly.
AppendPoint AppendPointOf(int folderFd, const std::string& name) {
  const int fd = openat(folderFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return {};
  AppendPoint point = FindAppendPoint(fd);
  close(fd);
  return point;
}

}  // namespace

int ErrorNumberForErrno(int errnoValue) {
  switch (errnoValue) {
    case ENOENT: return error::kFileNotFound;
    case EEXIST: return error::kFileExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return error::kDiskFull;
    case ENAMETOOLONG:
    case EISDIR:
    case EINVAL:
    case EILSEQ: return error::kBadFileName;
    case EROFS:
    case EACCES:
    case EPERM: return error::kWriteProtected;
    case ENOTDIR: return error::kPathNotFound;
    // A network file system that lost its server is a drive that is not
    // ready: the panel leads on, and the list there stays old or new, whole.
    case ENOTCONN:
    case ECONNABORTED:
    case ECONNRESET:
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return error::kDriveNotReady;
    default: return error::kSystemErrorBase + errnoValue;
  }
}

ErrorRaised ErrorFromErrno(int errnoValue) {
  return ErrorRaised(ErrorNumberForErrno(errnoValue), std::strerror(errnoValue));
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  std::size_t n = 0;
  std::size_t p = 0;
  std::size_t starAt = std::string_view::npos;  // the last '*' seen in the pattern
  std::size_t starMatchedUpTo = 0;              // where the name stood then
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      starMatchedUpTo = n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;  // let the '*' take one more character
      n = ++starMatchedUpTo;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// ---------------------------------------------------------------------------
// One open file, and the lock held ahead of a replacement.

struct WorkingFolder::OpenFile {
  int fd = -1;
  FileMode mode = FileMode::Input;
  std::optional<FieldReader> reader;  // Input; none for a device, which is never read
  bool newEntry = false;              // created by this opening; its folder entry not yet synced
  std::string diskName;               // the name it was opened by
  AppendPoint appendPoint;            // Append: where the next record begins
  off_t recordStart = -1;             // where the last write began, for taking it back
  // Replace: the scratch file, the folder and name it takes when committed
  // (where a link points), and the lock on the old file.
  ScratchFile scratch;
  int targetFolder = -1;
  bool ownsTargetFolder = false;
  std::string targetName;
  // Append: the first opening, which holds the lock (`fd` is the latest
  // opening of the name); Replace: an opening of the old file.
  int targetLock = -1;
  bool usesHeldLock = false;
  // Replace: what the old file was when it was read (nothing when it could
  // not be), or that there was none; the bytes not yet written.
  std::optional<FileSnapshot> expected;
  bool expectAbsent = false;
  std::string pending;
  // Append: held from a record's separator to the end of its write.
  std::unique_ptr<CommitLock> recordLock;

  bool Writing() const { return mode != FileMode::Input; }
  void CloseDescriptors() {
    if (fd >= 0) close(fd);
    if (targetLock >= 0) close(targetLock);
    if (ownsTargetFolder) close(targetFolder);
    fd = targetLock = -1;
    ownsTargetFolder = false;
  }
  void RemoveScratch() {
    if (!scratch.name.empty()) unlinkat(targetFolder, scratch.name.c_str(), 0);
  }
};

struct WorkingFolder::HeldLock {
  int fd = -1;
  struct stat file {};
  std::string name;                    // the name on disk it was locked by
  std::optional<FileSnapshot> loaded;  // the file as it was when locked
  ~HeldLock() { close(fd); }
};

// ---------------------------------------------------------------------------
// The folder.

WorkingFolder::WorkingFolder(std::string path)
    : path_(std::move(path)), absolutePath_(AbsolutePath(path_)) {
  folderFd_ = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that may be searched but not listed still opens files by their
  // exact names.
  if (folderFd_ < 0 && errno == EACCES)
    folderFd_ = open(path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folderFd_ < 0) {
    folderErrno_ = errno;
    return;
  }
  RemoveStaleScratchFiles(folderFd_);
}

WorkingFolder::~WorkingFolder() {
  for (int n = 1; n <= kHighestFileNumber; ++n) {
    if (files_[n]) Discard(n);
  }
  heldLock_.reset();
  if (folderFd_ >= 0) close(folderFd_);
}

int WorkingFolder::FolderFd() const {
  if (folderFd_ < 0) RaiseErrno(folderErrno_);
  return folderFd_;
}

std::optional<std::string> WorkingFolder::FindOnDisk(std::string_view name) const {
  // Scanned even when the exact name exists: on a file system that ignores
  // case itself, the name on disk may still be spelt differently.
  std::optional<std::string> found;
  FolderScan scan(FolderFd());
  while (const dirent* entry = scan.Next()) {
    std::string_view onDisk = entry->d_name;
    if (onDisk == name) return std::string(onDisk);
    if (!found && SameNameIgnoringCase(onDisk, name)) found = std::string(onDisk);
  }
  return found;
}

WorkingFolder::OpenFile& WorkingFolder::FileAt(int fileNumber) {
  if (fileNumber < 1 || fileNumber > kHighestFileNumber || !files_[fileNumber]) {
    Raise(error::kBadFileNumber);
  }
  return *files_[fileNumber];
}

WorkingFolder::OpenFile& WorkingFolder::ReadableAt(int fileNumber) {
  OpenFile& file = FileAt(fileNumber);
  if (file.Writing()) Raise(error::kBadFileMode);
  return file;
}

WorkingFolder::OpenFile& WorkingFolder::WritableAt(int fileNumber) {
  OpenFile& file = FileAt(fileNumber);
  if (!file.Writing()) Raise(error::kBadFileMode);
  return file;
}

int WorkingFolder::OpenForReading(std::string_view name) {
  const int folder = FolderFd();
  // The exact name first: the folder is only scanned when it is missing.
  const std::string exact(name);
  int fd = OpenEntry(folder, exact, O_RDONLY);
  int failure = fd < 0 ? errno : 0;
  if (failure == ENOENT) {
    const std::optional<std::string> found = FindOnDisk(name);
    if (!found || *found == exact) Raise(error::kFileNotFound);
    fd = OpenEntry(folder, *found, O_RDONLY);
    failure = fd < 0 ? errno : 0;
  }
  if (fd < 0) RaiseOpeningFailure(failure);
  return fd;
}

bool WorkingFolder::LockOpened(int fd, const std::string& diskName) {
  struct stat opened {};
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) return true;  // devices: no lock
  if (heldLock_ && SameFile(heldLock_->file, opened)) return true;
  if (!TryLock(fd)) RaiseInUse();
  // The name may have been given to a new file (a replacement committed)
  // while this one was waiting to be locked: that new file is the one to use.
  struct stat named {};
  return fstatat(folderFd_, diskName.c_str(), &named, 0) == 0 && SameFile(opened, named);
}

int WorkingFolder::OpenForWriting(const std::string& diskName, int flags, bool emptied) {
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    const int fd = OpenEntry(FolderFd(), diskName, flags);
    if (fd < 0 && errno == ELOOP && (flags & O_NOFOLLOW) != 0) RaiseLinkRefused();
    if (fd < 0) RaiseErrno(errno);
    bool locked = false;
    try {
      locked = LockOpened(fd, diskName);
    } catch (...) {
      close(fd);
      throw;
    }
    if (!locked) {
      close(fd);
      continue;
    }
    struct stat info {};
    // A file that is also known by a name elsewhere is not emptied where
    // only this folder's own file may be.
    if ((flags & O_NOFOLLOW) != 0 && fstat(fd, &info) == 0 && info.st_nlink > 1) {
      close(fd);
      RaiseLinkRefused();
    }
    if (emptied && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ftruncate(fd, 0) != 0) {
      const int failure = errno;
      close(fd);
      RaiseErrno(failure);
    }
    return fd;
  }
  RaiseInUse();
}

void WorkingFolder::OpenReplacement(OpenFile& file, const std::optional<std::string>& existing,
                                    const std::string& diskName) {
  const int folder = FolderFd();
  // A link is replaced where it points, and stays a link.
  FinalPlace place(folder, diskName);
  file.targetName = place.name();
  struct stat old {};
  const bool hasOld = existing && fstatat(place.folder(), place.name().c_str(), &old, 0) == 0;
  // Refused where emptying the old file would be refused.
  if (hasOld && faccessat(place.folder(), place.name().c_str(), W_OK, AT_EACCESS) != 0)
    RaiseErrno(errno);
  if (hasOld && heldLock_ && SameFile(heldLock_->file, old)) {
    file.usesHeldLock = true;
    file.expected = heldLock_->loaded;
  } else if (heldLock_ && SameNameIgnoringCase(heldLock_->name, diskName)) {
    // Locked and read as another file, or as one that is gone now: the name
    // was given to something else since (by a program whose lock never
    // reached this one), and what was read is not written over it.
    RaiseChangedMeanwhile();
  } else if (hasOld) {
    file.targetLock = OpenForWriting(diskName, O_RDWR, false);
    file.expected = TakeSnapshot(file.targetLock);
  }
  file.expectAbsent = !hasOld;
  // Beside a link's target, in another folder, a killed program's leftovers
  // are cleared when the next change of that list comes by.
  if (place.folder() != folder) RemoveStaleScratchFiles(place.folder());
  file.scratch = CreateScratch(place.folder(), scratchCounter_);
  file.fd = file.scratch.fd;
  file.targetFolder = place.ReleaseFolder(file.ownsTargetFolder);
  if (hasOld && fchmod(file.fd, old.st_mode & 07777) != 0) RaiseErrno(errno);
}

void WorkingFolder::ReadLockedAsRecorded(OpenFile& file) {
  if (!heldLock_ || !heldLock_->loaded) return;
  struct stat opened {};
  if (fstat(file.fd, &opened) != 0 || !SameFile(opened, heldLock_->file)) return;
  // The locked file is read as its bytes were recorded when it was locked,
  // past any cache: what is changed and written back is what was checked.
  const int copy = BytesAsFile(heldLock_->loaded->bytes);
  if (copy < 0) return;
  close(file.fd);
  file.fd = copy;
}

void WorkingFolder::Open(int fileNumber, std::string_view name, FileMode mode) {
  if (fileNumber < 1 || fileNumber > kHighestFileNumber) Raise(error::kBadFileNumber);
  CheckName(name);
  if (files_[fileNumber]) Close(fileNumber);
  auto file = std::make_unique<OpenFile>();
  file->mode = mode;
  if (mode == FileMode::Input) {
    file->fd = OpenForReading(name);
    ReadLockedAsRecorded(*file);
    struct stat info {};
    if (fstat(file->fd, &info) == 0 && S_ISREG(info.st_mode)) file->reader.emplace(file->fd);
    files_[fileNumber] = std::move(file);
    return;
  }
  const std::optional<std::string> existing = FindOnDisk(name);
  const std::string diskName = existing.value_or(std::string(name));
  file->diskName = diskName;
  try {
    switch (mode) {
      case FileMode::Input: break;
      case FileMode::Output:
        file->fd = OpenForWriting(diskName, O_WRONLY | O_CREAT, true);
        file->newEntry = !existing;
        break;
      case FileMode::OutputHere:
        file->fd = OpenForWriting(diskName, O_WRONLY | O_CREAT | O_NOFOLLOW, true);
        file->newEntry = !existing;
        break;
      case FileMode::Append:
        file->fd = OpenForWriting(diskName, O_WRONLY | O_CREAT | O_APPEND, false);
        file->targetLock = fcntl(file->fd, F_DUPFD_CLOEXEC, 0);
        if (file->targetLock < 0) RaiseErrno(errno);
        file->newEntry = !existing;
        if (existing) file->appendPoint = AppendPointOf(FolderFd(), diskName);
        break;
      case FileMode::Replace: OpenReplacement(*file, existing, diskName); break;
    }
  } catch (...) {
    file->RemoveScratch();
    file->CloseDescriptors();
    throw;
  }
  files_[fileNumber] = std::move(file);
}

void WorkingFolder::Close(int fileNumber) {
  std::unique_ptr<OpenFile> file = std::move(files_[fileNumber]);
  if (file->mode == FileMode::Replace) {
    CommitReplacement(*file);
    return;
  }
  int failure = file->Writing() ? SyncToDisk(file->fd, false) : 0;
  if (close(file->fd) != 0 && failure == 0 && errno != EINTR) failure = errno;
  file->fd = -1;
  if (failure == 0 && file->Writing()) failure = SyncToDisk(folderFd_, false);
  file->CloseDescriptors();
  if (failure != 0) RaiseErrno(failure);
}

int WorkingFolder::CheckStillAsRead(const OpenFile& file) const {
  // Opened afresh by its name, so that a name now standing for another
  // file, or for a link, is seen; the bytes are read to their true end.
  const int fd = openat(file.targetFolder, file.targetName.c_str(),
                        O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) {
    const int failure = errno;
    if (failure == ENOENT && file.expectAbsent) return 0;
    const bool nameChanged = failure == ENOENT || failure == ELOOP || failure == EACCES ||
                             failure == EPERM || failure == ENXIO;
    return nameChanged ? kChangedMeanwhile : failure;
  }
  const std::optional<FileSnapshot> now = TakeSnapshot(fd);
  close(fd);
  if (file.expectAbsent) return kChangedMeanwhile;  // a file made meanwhile
  if (!file.expected) return 0;                     // nothing could be recorded
  if (!now) return kChangedMeanwhile;
  return SameSnapshot(*file.expected, *now) ? 0 : kChangedMeanwhile;
}

void WorkingFolder::ReleaseOldFile(OpenFile& file) {
  // Closed before the rename, not after: a FUSE file system (sshfs) that
  // sees the file it replaces still open renames that one aside first, and
  // the list's name then stands for no file for a moment, where another
  // machine finds it missing, or makes a new one that the rename wipes.
  // Other programs here are kept out meanwhile by the commit lock.
  if (file.targetLock >= 0) close(file.targetLock);
  file.targetLock = -1;
  if (file.usesHeldLock) heldLock_.reset();
}

void WorkingFolder::CommitReplacement(OpenFile& file) {
  int failure = WriteAll(file.fd, file.pending);
  if (failure == 0) failure = SyncToDisk(file.fd, false);
  if (failure == 0) failure = NameScratch(file.targetFolder, file.scratch, scratchCounter_);
  try {
    // Just before the rename, under the lock every machine sees: the list
    // must still be the one that was read.
    std::optional<CommitLock> commitLock;
    if (failure == 0) commitLock.emplace(file.targetFolder, file.targetName);
    if (failure == 0) failure = CheckStillAsRead(file);
    if (failure == 0) ReleaseOldFile(file);
    if (failure == 0 && renameat(file.targetFolder, file.scratch.name.c_str(), file.targetFolder,
                                 file.targetName.c_str()) != 0) {
      failure = errno;
    }
  } catch (const ErrorRaised&) {
    file.RemoveScratch();
    close(file.fd);
    file.fd = -1;
    file.CloseDescriptors();
    throw;
  }
  if (failure != 0) file.RemoveScratch();
  close(file.fd);
  file.fd = -1;
  // The rename is only lasting once the folder that holds it is on disk.
  if (failure == 0) failure = SyncToDisk(file.targetFolder, false);
  file.CloseDescriptors();
  if (failure != 0) RaiseCommitFailure(failure);
}

void WorkingFolder::Discard(int fileNumber) {
  std::unique_ptr<OpenFile> file = std::move(files_[fileNumber]);
  file->RemoveScratch();
  file->CloseDescriptors();
}

void WorkingFolder::CloseAll() {
  std::optional<ErrorRaised> firstFailure;
  for (int n = 1; n <= kHighestFileNumber; ++n) {
    if (!files_[n]) continue;
    try {
      Close(n);
    } catch (const ErrorRaised& failure) {
      if (!firstFailure) firstFailure = failure;
    }
  }
  if (firstFailure) throw *firstFailure;
}

void WorkingFolder::Rename(std::string_view from, std::string_view to) {
  CheckName(from);
  CheckName(to);
  const std::optional<std::string> source = FindOnDisk(from);
  if (!source) Raise(error::kFileNotFound);
  if (FindOnDisk(to)) Raise(error::kFileExists);
  RenameWithoutReplacing(FolderFd(), *source, std::string(to));
  if (int failure = SyncToDisk(folderFd_, false)) RaiseErrno(failure);
}

void WorkingFolder::Lock(std::string_view name) {
  CheckName(name);
  Unlock();
  const std::optional<std::string> existing = FindOnDisk(name);
  if (!existing) Raise(error::kFileNotFound);
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    // Opened for writing where it may be (some network file systems lock only
    // such openings); a file that cannot be written fails later, when it is.
    int fd = OpenEntry(FolderFd(), *existing, O_RDWR);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
      fd = OpenEntry(FolderFd(), *existing, O_RDONLY);
    if (fd < 0) RaiseOpeningFailure(errno);
    auto held = std::make_unique<HeldLock>();
    held->fd = fd;
    if (LockOpened(held->fd, *existing)) {
      fstat(held->fd, &held->file);
      held->loaded = TakeSnapshot(held->fd, true);
      held->name = *existing;
      heldLock_ = std::move(held);
      return;
    }
  }
  RaiseInUse();
}

void WorkingFolder::Unlock() { heldLock_.reset(); }

FieldReader& WorkingFolder::ReaderAt(int fileNumber) {
  OpenFile& file = ReadableAt(fileNumber);
  // A device (an endless /dev/zero, a terminal that would wait) may be
  // opened, as when a list's existence is tested, but is never read as a list.
  if (!file.reader) throw ErrorRaised(error::kNotAListFile, "a device is no list file");
  return *file.reader;
}

bool WorkingFolder::AtEnd(int fileNumber) { return ReaderAt(fileNumber).AtEnd(); }

std::string WorkingFolder::ReadField(int fileNumber) { return ReaderAt(fileNumber).ReadField(); }

void WorkingFolder::Write(int fileNumber, std::string_view text) {
  OpenFile& file = WritableAt(fileNumber);
  if (file.mode == FileMode::Replace) {
    WriteReplacement(fileNumber, text);
    return;
  }
  if (file.appendPoint.cutTo >= 0) {
    // The byte 26 that would hide what is added goes first.
    if (ftruncate(file.fd, file.appendPoint.cutTo) != 0) RaiseErrno(errno);
    file.appendPoint.cutTo = -1;
  }
  struct stat before {};
  const bool regular = StatFromFileSystem(file.fd, before) == 0 && S_ISREG(before.st_mode);
  file.recordStart = regular ? before.st_size : -1;
  if (int failure = WriteAll(file.fd, text)) {
    // A text is written whole or not at all: a record cut short by a full
    // disk would load as a pair nobody confirmed.
    TakeBackLastWrite(file);
    file.recordLock.reset();
    RaiseErrno(failure);
  }
  file.recordLock.reset();
  file.appendPoint.separator =
      LeavesFieldOpen(!file.appendPoint.separator.empty(), text) ? "," : "";
}

void WorkingFolder::WriteReplacement(int fileNumber, std::string_view text) {
  OpenFile& file = *files_[fileNumber];
  file.pending.append(text);
  if (file.pending.size() >= kReplacementPiece) {
    // A replacement that lost bytes must never be committed.
    if (int failure = WriteAll(file.fd, file.pending)) {
      Discard(fileNumber);
      RaiseErrno(failure);
    }
    file.pending.clear();
  }
  file.appendPoint.separator =
      LeavesFieldOpen(!file.appendPoint.separator.empty(), text) ? "," : "";
}

void WorkingFolder::TakeBackLastWrite(OpenFile& file) {
  if (file.recordStart < 0) return;
  // Cut, and the next write put where the record began (an emptied file is
  // written at its offset, not appended to).
  if (ftruncate(file.fd, file.recordStart) == 0) lseek(file.fd, file.recordStart, SEEK_SET);
  file.recordStart = -1;
}

void WorkingFolder::FollowName(OpenFile& file) {
  // Another machine may have replaced the list since the last record (its
  // lock never reached this one): the record goes to the file the name
  // stands for now, after the bytes it holds now, never after a size a
  // network client remembers.
  const int fresh = OpenEntry(FolderFd(), file.diskName, O_WRONLY | O_CREAT | O_APPEND);
  if (fresh < 0) RaiseErrno(errno);
  struct stat now {};
  struct stat locked {};
  if (fstat(fresh, &now) == 0 && fstat(file.targetLock, &locked) == 0 && SameFile(now, locked)) {
    close(file.fd);
    file.fd = fresh;
  } else {
    close(fresh);
    const int relocked = OpenForWriting(file.diskName, O_WRONLY | O_CREAT | O_APPEND, false);
    close(file.fd);
    close(file.targetLock);
    file.fd = relocked;
    file.targetLock = fcntl(relocked, F_DUPFD_CLOEXEC, 0);
    if (file.targetLock < 0) RaiseErrno(errno);
  }
  file.appendPoint = AppendPointOf(FolderFd(), file.diskName);
}

void WorkingFolder::WriteLine(int fileNumber, std::string_view text) {
  std::string line(text);
  line += "\r\n";
  Write(fileNumber, line);
}

void WorkingFolder::Sync(int fileNumber) {
  OpenFile& file = WritableAt(fileNumber);
  int failure = WriteAll(file.fd, file.pending);
  file.pending.clear();
  if (failure == 0) failure = SyncToDisk(file.fd, true);
  // A file created just now is only found again once its name is on disk too.
  if (failure == 0 && file.newEntry) failure = SyncToDisk(folderFd_, false);
  if (failure != 0) {
    // What was not put on the disk was not kept: a confirmed pair is either
    // on the disk or not in the file at all.
    if (file.mode == FileMode::Replace) {
      Discard(fileNumber);
    } else {
      TakeBackLastWrite(file);
    }
    RaiseErrno(failure);
  }
  file.newEntry = false;
}

const std::string& WorkingFolder::AppendSeparator(int fileNumber) {
  OpenFile& file = WritableAt(fileNumber);
  // A record begins here: an added-to list is looked at afresh first, under
  // the lock that keeps another machine's commit out until it is written.
  if (file.mode == FileMode::Append) {
    file.recordLock.reset();
    file.recordLock = std::make_unique<CommitLock>(FolderFd(), file.diskName);
    FollowName(file);
  }
  return file.appendPoint.separator;
}

FolderListing WorkingFolder::List(std::string_view pattern) {
  CheckName(pattern);
  const int folder = FolderFd();
  FolderListing listing;
  listing.folder = absolutePath_;
  const bool showHidden = pattern.front() == '.';
  FolderScan scan(folder);
  while (const dirent* entry = scan.Next()) {
    std::string_view name = entry->d_name;
    if (name.front() == '.' && !showHidden) continue;
    if (MatchesWildcard(name, pattern) && IsRegularFile(folder, *entry)) {
      listing.names.emplace_back(name);
    }
  }
  if (listing.names.empty()) Raise(error::kFileNotFound);
  struct statvfs space {};
  if (fstatvfs(folder, &space) != 0) RaiseErrno(errno);
  listing.freeBytes = static_cast<unsigned long long>(space.f_bavail) * space.f_frsize;
  return listing;
}

bool WorkingFolder::AnyOpen() const {
  for (const auto& file : files_) {
    if (file) return true;
  }
  return false;
}

}  // namespace lexi

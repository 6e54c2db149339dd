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
#include "files/field_reader.h"
#include "files/folder_calls.h"

namespace lexi {

using namespace folder_calls;

namespace {

constexpr int kLockAttempts = 100;  // a file replaced this often meanwhile is given up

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
  bool newEntry = false;   // created by this opening; its folder entry not yet synced
  AppendPoint appendPoint;  // Append: where the next record begins
  // Replace: the scratch file, the folder and name it takes when committed
  // (where a link points), and the lock on the old file.
  ScratchFile scratch;
  int targetFolder = -1;
  bool ownsTargetFolder = false;
  std::string targetName;
  int targetLock = -1;
  bool usesHeldLock = false;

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
  } else if (hasOld) {
    file.targetLock = OpenForWriting(diskName, O_RDWR, false);
  }
  // Beside a link's target, in another folder, a killed program's leftovers
  // are cleared when the next change of that list comes by.
  if (place.folder() != folder) RemoveStaleScratchFiles(place.folder());
  file.scratch = CreateScratch(place.folder(), scratchCounter_);
  file.fd = file.scratch.fd;
  file.targetFolder = place.ReleaseFolder(file.ownsTargetFolder);
  if (hasOld && fchmod(file.fd, old.st_mode & 07777) != 0) RaiseErrno(errno);
}

void WorkingFolder::Open(int fileNumber, std::string_view name, FileMode mode) {
  if (fileNumber < 1 || fileNumber > kHighestFileNumber) Raise(error::kBadFileNumber);
  CheckName(name);
  if (files_[fileNumber]) Close(fileNumber);
  auto file = std::make_unique<OpenFile>();
  file->mode = mode;
  if (mode == FileMode::Input) {
    file->fd = OpenForReading(name);
    struct stat info {};
    if (fstat(file->fd, &info) == 0 && S_ISREG(info.st_mode)) file->reader.emplace(file->fd);
    files_[fileNumber] = std::move(file);
    return;
  }
  const std::optional<std::string> existing = FindOnDisk(name);
  const std::string diskName = existing.value_or(std::string(name));
  try {
    switch (mode) {
      case FileMode::Input: break;
      case FileMode::Output:
        file->fd = OpenForWriting(diskName, O_WRONLY | O_CREAT, true);
        file->newEntry = !existing;
        break;
      case FileMode::Append:
        file->fd = OpenForWriting(diskName, O_WRONLY | O_CREAT | O_APPEND, false);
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
  int failure = file->Writing() ? SyncToDisk(file->fd, false) : 0;
  int syncFolder = folderFd_;
  if (file->mode == FileMode::Replace) {
    syncFolder = file->targetFolder;
    if (failure == 0) failure = NameScratch(file->targetFolder, file->scratch, scratchCounter_);
    if (failure == 0 && renameat(file->targetFolder, file->scratch.name.c_str(), file->targetFolder,
                                 file->targetName.c_str()) != 0) {
      failure = errno;
    }
    if (failure != 0) file->RemoveScratch();
    // The lock on the old file ends now that the new one stands in its place.
    if (failure == 0 && file->usesHeldLock) heldLock_.reset();
  }
  if (close(file->fd) != 0 && failure == 0 && errno != EINTR && file->mode != FileMode::Replace)
    failure = errno;
  file->fd = -1;
  if (failure == 0 && file->Writing()) failure = SyncToDisk(syncFolder, false);
  file->CloseDescriptors();
  if (failure != 0) RaiseErrno(failure);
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
  if (file.appendPoint.cutTo >= 0) {
    // The byte 26 that would hide what is added goes first.
    if (ftruncate(file.fd, file.appendPoint.cutTo) != 0) RaiseErrno(errno);
    file.appendPoint.cutTo = -1;
  }
  struct stat before {};
  const bool regular = fstat(file.fd, &before) == 0 && S_ISREG(before.st_mode);
  if (int failure = WriteAll(file.fd, text)) {
    // A replacement that lost bytes must never be committed.
    if (file.mode == FileMode::Replace) {
      Discard(fileNumber);
    } else if (regular) {
      // A text is written whole or not at all: a record cut short by a full
      // disk would load as a pair nobody confirmed.
      [[maybe_unused]] int ignored = ftruncate(file.fd, before.st_size);
    }
    RaiseErrno(failure);
  }
  file.appendPoint.separator =
      LeavesFieldOpen(!file.appendPoint.separator.empty(), text) ? "," : "";
}

void WorkingFolder::WriteLine(int fileNumber, std::string_view text) {
  std::string line(text);
  line += "\r\n";
  Write(fileNumber, line);
}

void WorkingFolder::Sync(int fileNumber) {
  OpenFile& file = WritableAt(fileNumber);
  int failure = SyncToDisk(file.fd, true);
  // A file created just now is only found again once its name is on disk too.
  if (failure == 0 && file.newEntry) failure = SyncToDisk(folderFd_, false);
  if (failure != 0) {
    if (file.mode == FileMode::Replace) Discard(fileNumber);
    RaiseErrno(failure);
  }
  file.newEntry = false;
}

const std::string& WorkingFolder::AppendSeparator(int fileNumber) {
  return WritableAt(fileNumber).appendPoint.separator;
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

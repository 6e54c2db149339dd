// The file service: numbered files in one working folder, reached only through
// the folder's descriptor (openat and friends), names matched without regard
// to letter case by scanning the folder.
#include "console/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace lexi {

namespace {

constexpr unsigned char kEndOfFileByte = 26;
constexpr int kNewFilePermissions = 0666;  // narrowed by the umask
constexpr int kScratchAttempts = 100;

[[noreturn]] void Raise(int number) { throw ErrorRaised(number); }
[[noreturn]] void RaiseErrno(int errnoValue) { throw ErrorFromErrno(errnoValue); }

// A name must stay a plain entry of the working folder.
void CheckName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    Raise(error::kBadFileName);
  }
}

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

// The entries of the folder, "." and ".." left out. Reads through a
// descriptor of its own, so every scan starts at the beginning.
class FolderScan {
 public:
  explicit FolderScan(int folderFd) {
    int fd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) RaiseErrno(errno);
    dir_ = fdopendir(fd);
    if (dir_ == nullptr) {
      int failure = errno;
      close(fd);
      RaiseErrno(failure);
    }
  }
  ~FolderScan() { closedir(dir_); }
  FolderScan(const FolderScan&) = delete;
  FolderScan& operator=(const FolderScan&) = delete;

  // The next entry, nullptr after the last.
  const dirent* Next() {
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

 private:
  DIR* dir_ = nullptr;
};

bool IsRegularFile(int folderFd, const dirent& entry) {
  if (entry.d_type == DT_REG) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat info {};
  return fstatat(folderFd, entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

// 0, or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// 0, or the errno of the sync. Devices and pipes cannot be synced (EINVAL,
// EROFS); for them there is nothing more to do.
int SyncToDisk(int fd, bool dataOnly) {
  int result = dataOnly ? fdatasync(fd) : fsync(fd);
  if (result == 0 || errno == EINVAL || errno == EROFS) return 0;
  return errno;
}

// Opens without blocking (a FIFO would otherwise wait for a writer), then
// refuses anything that cannot hold a list: folders, FIFOs and sockets are
// treated as bad names.
int OpenInFolder(int folderFd, const std::string& name, int flags) {
  int fd = openat(folderFd, name.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                  kNewFilePermissions);
  if (fd < 0) RaiseErrno(errno);
  struct stat info {};
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode) ||
      S_ISSOCK(info.st_mode)) {
    close(fd);
    RaiseErrno(EISDIR);
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool ExclusiveRenameUnsupported(int errnoValue) {
  return errnoValue == EINVAL || errnoValue == ENOSYS || errnoValue == ENOTSUP ||
         errnoValue == EOPNOTSUPP;
}

bool LinksUnsupported(int errnoValue) {
  return errnoValue == EPERM || errnoValue == ENOTSUP || errnoValue == EOPNOTSUPP;
}

// Renames `from` to `to` in the folder, failing with EEXIST rather than
// replacing a file that appeared under `to` meanwhile.
void RenameWithoutReplacing(int folderFd, const std::string& from, const std::string& to) {
  if (renameat2(folderFd, from.c_str(), folderFd, to.c_str(), RENAME_NOREPLACE) == 0) return;
  if (!ExclusiveRenameUnsupported(errno)) RaiseErrno(errno);
  // The file system has no exclusive rename: a new link fails on an existing
  // name just the same.
  if (linkat(folderFd, from.c_str(), folderFd, to.c_str(), 0) == 0) {
    if (unlinkat(folderFd, from.c_str(), 0) == 0) return;
    int failure = errno;
    unlinkat(folderFd, to.c_str(), 0);
    RaiseErrno(failure);
  }
  if (!LinksUnsupported(errno)) RaiseErrno(errno);
  // No links either: the scan just made sure the name is free.
  if (renameat(folderFd, from.c_str(), folderFd, to.c_str()) != 0) RaiseErrno(errno);
}

std::string AbsolutePath(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string result = resolved;
  free(resolved);
  return result;
}

bool IsLeadingBlank(int c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsFieldEnd(int c) { return c == ',' || c == '\r' || c == '\n'; }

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
// One open file.

struct WorkingFolder::OpenFile {
  int fd = -1;
  FileMode mode = FileMode::Input;
  std::string scratchName;  // Replace: the file the bytes go to
  std::string targetName;   // Replace: the name it takes when committed
  bool newEntry = false;    // created by this opening; its folder entry not yet synced

  bool Writing() const { return mode != FileMode::Input; }

  // The next byte without taking it; -1 at the true end.
  int Peek() {
    if (next_ < filled_) return static_cast<unsigned char>(buffer_[next_]);
    if (trueEnd_) return -1;
    ssize_t got;
    do {
      got = read(fd, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) RaiseErrno(errno);
    next_ = 0;
    filled_ = static_cast<std::size_t>(got);
    trueEnd_ = got == 0;
    return trueEnd_ ? -1 : static_cast<unsigned char>(buffer_[0]);
  }
  char Take() {
    char c = static_cast<char>(Peek());
    ++next_;
    return c;
  }
  bool AtEnd() {
    int c = Peek();
    return c < 0 || c == kEndOfFileByte;
  }

  std::string ReadField() {
    if (AtEnd()) Raise(error::kReadPastEnd);
    while (!AtEnd() && IsLeadingBlank(Peek())) Take();
    std::string field;
    if (AtEnd()) return field;
    if (Peek() == '"') {
      Take();
      while (!AtEnd() && Peek() != '"') field += Take();
      if (!AtEnd()) Take();  // the closing quote
      while (!AtEnd() && !IsFieldEnd(Peek())) Take();
    } else {
      while (!AtEnd() && !IsFieldEnd(Peek())) field += Take();
      field.erase(field.find_last_not_of(' ') + 1);
    }
    TakeFieldEnd();
    return field;
  }

 private:
  void TakeFieldEnd() {
    if (AtEnd()) return;
    if (Take() == '\r' && !AtEnd() && Peek() == '\n') Take();
  }

  std::array<char, 4096> buffer_{};
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  bool trueEnd_ = false;
};

// ---------------------------------------------------------------------------
// The folder.

WorkingFolder::WorkingFolder(std::string path)
    : path_(std::move(path)), absolutePath_(AbsolutePath(path_)) {
  folderFd_ = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd_ < 0) folderErrno_ = errno;
}

WorkingFolder::~WorkingFolder() {
  for (int n = 1; n <= kHighestFileNumber; ++n) {
    if (files_[n]) Discard(n);
  }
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

int WorkingFolder::CreateScratch(std::string& scratchName) {
  for (int attempt = 0; attempt < kScratchAttempts; ++attempt) {
    scratchName = ".lexivanta-" + std::to_string(getpid()) + "-" +
                  std::to_string(++scratchCounter_) + ".tmp";
    int fd = openat(FolderFd(), scratchName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    kNewFilePermissions);
    if (fd >= 0) return fd;
    if (errno != EEXIST) RaiseErrno(errno);
  }
  RaiseErrno(EEXIST);
}

void WorkingFolder::Open(int fileNumber, std::string_view name, FileMode mode) {
  if (fileNumber < 1 || fileNumber > kHighestFileNumber) Raise(error::kBadFileNumber);
  CheckName(name);
  if (files_[fileNumber]) Close(fileNumber);
  const int folder = FolderFd();
  const std::optional<std::string> existing = FindOnDisk(name);
  const std::string diskName = existing.value_or(std::string(name));
  auto file = std::make_unique<OpenFile>();
  file->mode = mode;
  switch (mode) {
    case FileMode::Input:
      if (!existing) Raise(error::kFileNotFound);
      file->fd = OpenInFolder(folder, diskName, O_RDONLY);
      break;
    case FileMode::Output:
      file->fd = OpenInFolder(folder, diskName, O_WRONLY | O_CREAT | O_TRUNC);
      file->newEntry = !existing;
      break;
    case FileMode::Append:
      file->fd = OpenInFolder(folder, diskName, O_WRONLY | O_CREAT | O_APPEND);
      file->newEntry = !existing;
      break;
    case FileMode::Replace: {
      // Refused where emptying the old file would be refused.
      struct stat old {};
      const bool hasOld = existing && fstatat(folder, diskName.c_str(), &old, 0) == 0;
      if (hasOld && faccessat(folder, diskName.c_str(), W_OK, AT_EACCESS) != 0) RaiseErrno(errno);
      file->targetName = diskName;
      file->fd = CreateScratch(file->scratchName);
      if (hasOld && fchmod(file->fd, old.st_mode & 07777) != 0) {
        int failure = errno;
        close(file->fd);
        unlinkat(folder, file->scratchName.c_str(), 0);
        RaiseErrno(failure);
      }
      break;
    }
  }
  files_[fileNumber] = std::move(file);
}

void WorkingFolder::Close(int fileNumber) {
  std::unique_ptr<OpenFile> file = std::move(files_[fileNumber]);
  int failure = file->Writing() ? SyncToDisk(file->fd, false) : 0;
  if (close(file->fd) != 0 && failure == 0 && errno != EINTR) failure = errno;
  if (file->mode == FileMode::Replace) {
    if (failure == 0 &&
        renameat(folderFd_, file->scratchName.c_str(), folderFd_, file->targetName.c_str()) != 0) {
      failure = errno;
    }
    if (failure != 0) unlinkat(folderFd_, file->scratchName.c_str(), 0);
  }
  if (failure == 0 && file->Writing()) failure = SyncToDisk(folderFd_, false);
  if (failure != 0) RaiseErrno(failure);
}

void WorkingFolder::Discard(int fileNumber) {
  std::unique_ptr<OpenFile> file = std::move(files_[fileNumber]);
  close(file->fd);
  if (file->mode == FileMode::Replace) unlinkat(folderFd_, file->scratchName.c_str(), 0);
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

bool WorkingFolder::AtEnd(int fileNumber) { return ReadableAt(fileNumber).AtEnd(); }

std::string WorkingFolder::ReadField(int fileNumber) { return ReadableAt(fileNumber).ReadField(); }

void WorkingFolder::Write(int fileNumber, std::string_view text) {
  OpenFile& file = WritableAt(fileNumber);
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

// ---------------------------------------------------------------------------
// Listing on screen.

namespace {

constexpr std::size_t kNameWidth = 8;
constexpr std::size_t kExtensionWidth = 4;  // the point and three letters
constexpr int kCellGap = 6;

std::string PaddedTo(std::string_view text, std::size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

// "esl1.DAT" as "esl1    .DAT      "; a longer name keeps every character.
std::string ListingCell(std::string_view name) {
  const std::size_t point = name.rfind('.');
  const std::string_view base = point == std::string_view::npos ? name : name.substr(0, point);
  const std::string_view extension =
      point == std::string_view::npos ? std::string_view{} : name.substr(point);
  return PaddedTo(base, kNameWidth) + PaddedTo(extension, kExtensionWidth) +
         std::string(kCellGap, ' ');
}

}  // namespace

void ShowListing(Grid& grid, const FolderListing& listing) {
  grid.WriteLine(listing.folder);
  int column = 1;  // where the next cell starts
  for (const std::string& name : listing.names) {
    const std::string cell = ListingCell(name);
    const int width = static_cast<int>(cell.size());
    // As many cells to a line as fit: four of the usual 18 columns, fewer
    // when long names widen them.
    if (column > 1 && column - 1 + width > kColumns) {
      grid.LineEnd();
      column = 1;
    }
    grid.Write(cell);
    column += width;
    if (column > kColumns) {
      grid.LineEnd();
      column = 1;
    }
  }
  if (column > 1) grid.LineEnd();
  const unsigned long long largest = static_cast<unsigned long long>(LONG_MAX);
  grid.WriteNumber(static_cast<long>(listing.freeBytes < largest ? listing.freeBytes : largest));
  grid.Write("Bytes free");
  grid.LineEnd();
}

// ---------------------------------------------------------------------------
// Numbers.

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view LeadingDigits(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return text.substr(start, at - start);
}

}  // namespace

double TextToNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  const std::string_view whole = LeadingDigits(text, at);
  std::string_view fraction;
  if (at < text.size() && text[at] == '.') fraction = LeadingDigits(text, ++at);
  if (whole.empty() && fraction.empty()) return 0.0;
  // Parsed without the locale, which may use a comma as its decimal point.
  std::string plain = whole.empty() ? "0" : std::string(whole);
  if (!fraction.empty()) plain += "." + std::string(fraction);
  double value = 0.0;
  const auto [end, status] =
      std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::fixed);
  (void)end;
  if (status == std::errc::result_out_of_range) {
    value = whole.find_first_not_of('0') == std::string_view::npos ? 0.0 : HUGE_VAL;
  }
  return negative ? -value : value;
}

long RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  double rounded = std::floor(value);
  const double excess = value - rounded;
  if (excess > 0.5 || (excess == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (rounded >= kLimit) return LONG_MAX;
  if (rounded < -kLimit) return LONG_MIN;
  return static_cast<long>(rounded);
}

}  // namespace lexi

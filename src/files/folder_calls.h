#pragma once
// The system calls of the file service, each on an entry of an open folder
// (openat and friends), with their failures raised as ErrorRaised.

#include <dirent.h>
#include <sys/stat.h>

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lexi::folder_calls {

[[noreturn]] void RaiseErrno(int errnoValue);

// The entries of a folder, "." and ".." left out. Reads through a descriptor
// of its own, so every scan starts at the beginning.
class FolderScan {
 public:
  explicit FolderScan(int folderFd);
  ~FolderScan();
  FolderScan(const FolderScan&) = delete;
  FolderScan& operator=(const FolderScan&) = delete;
  const dirent* Next();  // nullptr after the last

 private:
  DIR* dir_ = nullptr;
};

bool IsRegularFile(int folderFd, const dirent& entry);
bool SameFile(const struct stat& a, const struct stat& b);

// fstat with the size and times asked of the file system itself: a FUSE or
// network client otherwise answers from attributes it cached before another
// machine's change, and caps reads at the size it remembers. 0, or -1 with
// errno set.
int StatFromFileSystem(int fd, struct stat& info);

// Opens without blocking (a FIFO would otherwise wait for a writer), then
// refuses folders, FIFOs and sockets (kNotAListFile). -1 with errno set when
// the opening itself fails.
int OpenEntry(int folderFd, const std::string& name, int flags);

// 0 when `folder` opens as a folder that may be read and searched, else
// the errno that says why not.
int FolderAccessError(const std::string& folder);
// What a file of `mode` is when it is no regular file ("a folder", "a
// character device", "a FIFO", ...); nullptr for a regular file.
const char* NonRegularKind(mode_t mode);
// Raises kNotAListFile ("a character device, not a regular file") unless
// `info` is a regular file's.
void RefuseUnlessRegular(const struct stat& info);

// 0, or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes);
// 0, or the errno of the sync (devices, pipes and folders that cannot be
// synced count as synced).
int SyncToDisk(int fd, bool dataOnly);

// A read-only-in-use, unnamed file in memory holding `bytes`, at its start;
// -1 with errno set when it cannot be made.
int BytesAsFile(std::string_view bytes);

// Renames `from` to `to` in the folder, failing with EEXIST rather than
// replacing a file that appeared under `to` meanwhile: by an exclusive
// rename, else a link, else (a file system with neither) by claiming `to`
// with an exclusive create and renaming over the claim.
void RenameWithoutReplacing(int folderFd, const std::string& from, const std::string& to);

// Takes the exclusive advisory lock of `fd` without waiting: false when
// another open file holds it; true when taken, or when the file system has
// no such locks.
bool TryLock(int fd);

// An entry's final place: the folder and name a chain of symbolic links ends
// at (the entry itself when it is no link). Owns the folder descriptor when
// it is not the one it started from.
class FinalPlace {
 public:
  FinalPlace(int folderFd, std::string name);
  ~FinalPlace();
  FinalPlace(const FinalPlace&) = delete;
  FinalPlace& operator=(const FinalPlace&) = delete;
  // Hands the folder descriptor over (the caller closes it when owned).
  int ReleaseFolder(bool& owned);
  int folder() const { return folderFd_; }
  const std::string& name() const { return name_; }

 private:
  int folderFd_;
  bool owned_ = false;
  std::string name_;
};

// ".lexivanta-HOST-PID-N.tmp" (files/scratch_names.h): the name of a scratch
// file of this program, and whether a name is one.
std::string ScratchName(unsigned counter);
bool IsScratchName(std::string_view name);

// A file for the new bytes of a replacement, in `folderFd`, locked while it
// lives: an unnamed file where the system makes them (nothing is left behind
// if the program dies), otherwise a hidden scratch file.
struct ScratchFile {
  int fd = -1;
  std::string name;  // empty while unnamed
};
ScratchFile CreateScratch(int folderFd, unsigned& counter);
// Removes the scratch files in `folderFd` that were left by a program that
// ended before committing them (the old files they were to replace are still
// in place): those of this machine whose process has ended, and any older
// than a day; never one that somebody holds locked. Where the folder cannot
// be read, nothing.
void RemoveStaleScratchFiles(int folderFd);
// Gives an unnamed scratch file its name (a scratch name), ready to rename:
// 0, or the errno of the failure.
int NameScratch(int folderFd, ScratchFile& scratch, unsigned& counter);

// Unnamed scratch files are used where the system makes them; turned off,
// every scratch file is named from the start, as on file systems without
// them (network and FUSE file systems). For tests of that path.
void AllowUnnamedScratchFiles(bool allowed);

// Likewise the exclusive rename and links: turned off, RenameWithoutReplacing
// takes the path of file systems with neither (vfat, sshfs without hard
// links). For tests of that path.
void AllowExclusiveRenameAndLinks(bool allowed);

// The call SyncToDisk makes (fsync, or fdatasync for data only), replaceable
// so that tests can watch or fail it; nullptr puts the system's back.
// Returns the call it replaces.
using SyncCall = int (*)(int fd, bool dataOnly);
SyncCall ReplaceSyncCall(SyncCall call);

// Likewise the write(2) WriteAll makes, so that tests can make a write take
// nothing, as a full or failing file system may.
using WriteCall = ssize_t (*)(int fd, const void* bytes, std::size_t count);
WriteCall ReplaceWriteCall(WriteCall call);

}  // namespace lexi::folder_calls

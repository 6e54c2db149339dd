#pragma once
// Sequential CP437 text files in the working folder, as numbered files 1 and
// 3 (1 to 4 are accepted). Every failure raises ErrorRaised with its error
// number (see errors.h).
//
// Names are compared without regard to letter case: an existing file is found
// whatever the case of its name on disk, and a new file gets the name as
// given. A name holding '/' or a NUL byte, an empty name, "." and ".." are
// refused (64), so nothing outside the working folder is ever opened or
// created (symbolic links inside the folder are followed).

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/errors.h"
#include "files/folder_listing.h"

namespace lexi {

class FieldReader;

namespace error {
// Raised for a misuse of the numbered files; the error trap does not handle
// them, so they end the program.
inline constexpr int kBadFileNumber = 52;  // no file open under that number
inline constexpr int kBadFileMode = 54;    // reading a written file, or the reverse
// A file that cannot be a list (a field past the reader's bound, a device):
// refused like a bad name, with the no-such-file panel.
inline constexpr int kNotAListFile = kBadFileName;
// A system failure with no number of its own raises this base plus errno.
inline constexpr int kSystemErrorBase = 1000;
}  // namespace error

enum class FileMode {
  Input,       // reading; a missing file raises 53, and so does one this user
               // may not read; a device opens but raises kNotAListFile when read
  Output,      // writing: created, or emptied when it exists
  OutputHere,  // as Output, for a file of the working folder itself: a name
               // that is a symbolic link, or a file with a second name (a
               // hard link), raises 70 and nothing is written anywhere
  Append,      // writing after the existing bytes (created when missing)
  Replace,     // writing a new version: the bytes go to a scratch file beside
               // the old file (beside the file a link points to), which replaces
               // it only when the file is closed; a failed write removes the
               // scratch file and leaves the old file exactly as it was
};

// Sharing a folder with other programs: every opening for writing takes an
// advisory lock (flock) on the file it writes and keeps it while the file is
// open; a replacement takes it on the old file until the new one is in place.
// A file locked by another program raises 70 (the file is in use) instead of
// waiting. Lock() takes the same lock ahead of time, for reading a file that
// is written back later.
class WorkingFolder {
 public:
  static constexpr int kHighestFileNumber = 4;

  // `path` is the folder all names are relative to. It is opened once; when
  // that fails, every operation raises the error of the failed opening.
  // Scratch files left in it by a program that ended in the middle of a
  // replacement are removed.
  explicit WorkingFolder(std::string path);
  // Closes whatever is still open; a replacement not yet committed by
  // CloseAll is discarded (the old file stays).
  ~WorkingFolder();
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  const std::string& path() const { return path_; }

  // A number already open is closed first (as by CloseAll).
  void Open(int fileNumber, std::string_view name, FileMode mode);
  // Closes every open file; written files are synced to disk first and
  // replacements are committed. Safe to call with nothing open.
  void CloseAll();
  // Never replaces an existing file: 58 when `to` exists in any letter case,
  // 53 when `from` is missing.
  void Rename(std::string_view from, std::string_view to);

  // Locks the existing file `name` for this program (70 when another program
  // holds it; 53 when it is missing) until Unlock(), until another Lock(), or
  // until a replacement of it is committed. Openings of that file for writing
  // share the lock. Where the file system has no locks, nothing is locked.
  void Lock(std::string_view name);
  void Unlock();

  // True at the true end of the file or at a byte 26.
  bool AtEnd(int fileNumber);
  // The next field, as FieldReader reads it (field_reader.h): 62 at the end,
  // and a field longer than FieldReader::kLongestField raises kNotAListFile.
  std::string ReadField(int fileNumber);
  // Every write reaches the operating system at once (no buffering here).
  void Write(int fileNumber, std::string_view text);
  void WriteLine(int fileNumber, std::string_view text);  // text + CR LF
  // Puts what was written so far on the disk itself.
  void Sync(int fileNumber);
  // For a file open for writing: what the next record must begin with so
  // that it reads as a pair of its own after the bytes already there (see
  // files/append_point.h): empty after a whole pair and its comma; the
  // comma a list written by hand may lack; the quote of an unclosed text;
  // an empty text for an unpaired one.
  // For a file open to be added to, the name is opened afresh first and the
  // separator found from the bytes it holds now, so that a list another
  // machine replaced meanwhile gets the record, after its own last pair.
  const std::string& AppendSeparator(int fileNumber);

  // The names of regular files (or links to them) matching a DOS wildcard
  // such as "esl*.dat" (case-insensitive), in the folder's own order; none
  // raises 53 (SortInNumberOrder puts them in the order a person expects).
  FolderListing List(std::string_view pattern);

  bool AnyOpen() const;

 private:
  struct OpenFile;
  struct HeldLock;
  OpenFile& FileAt(int fileNumber);
  OpenFile& ReadableAt(int fileNumber);
  FieldReader& ReaderAt(int fileNumber);
  OpenFile& WritableAt(int fileNumber);
  int FolderFd() const;
  // The name on disk of the file called `name` in any letter case.
  std::optional<std::string> FindOnDisk(std::string_view name) const;
  // The file to read: the exact name first, then the name in any case.
  int OpenForReading(std::string_view name);
  // An opening for writing, locked; `emptied` truncates once locked.
  int OpenForWriting(const std::string& diskName, int flags, bool emptied);
  void OpenReplacement(OpenFile& file, const std::optional<std::string>& existing,
                       const std::string& diskName);
  // Writes a replacement's new bytes, flushes them, checks the old file is
  // still the one that was read and renames the new one over it.
  void CommitReplacement(OpenFile& file);
  void ReleaseOldFile(OpenFile& file);
  // 0 when the name still stands for the file as it was read (or still for
  // none), kChangedMeanwhile when not, or the errno of a failed reading.
  int CheckStillAsRead(const OpenFile& file) const;
  void WriteReplacement(int fileNumber, std::string_view text);
  // Reopens an added-to file by its name before a record (see Write).
  void FollowName(OpenFile& file);
  void TakeBackLastWrite(OpenFile& file);
  // An opening for reading of the file Lock() holds reads the bytes
  // recorded when it was locked.
  void ReadLockedAsRecorded(OpenFile& file);
  // Locks `fd` (open on `diskName`) unless this program's held lock covers
  // the same file: false when the name now stands for another file.
  bool LockOpened(int fd, const std::string& diskName);
  void Close(int fileNumber);
  void Discard(int fileNumber);

  std::string path_;
  std::string absolutePath_;
  int folderFd_ = -1;
  int folderErrno_ = 0;  // why the folder could not be opened
  unsigned scratchCounter_ = 0;
  std::array<std::unique_ptr<OpenFile>, kHighestFileNumber + 1> files_;  // by number
  std::unique_ptr<HeldLock> heldLock_;
};

// The error number for a failed system call, and the error itself (its
// detail is the system's message).
int ErrorNumberForErrno(int errnoValue);
ErrorRaised ErrorFromErrno(int errnoValue);

// Whether `name` matches a DOS wildcard: '*' any run of characters, '?' any
// one character, letters compared without regard to case.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace lexi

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
#include <vector>

#include "console/errors.h"
#include "console/grid.h"

namespace lexi {

namespace error {
// Raised for a misuse of the numbered files; the error trap does not handle
// them, so they end the program.
inline constexpr int kBadFileNumber = 52;  // no file open under that number
inline constexpr int kBadFileMode = 54;    // reading a written file, or the reverse
// A system failure with no number of its own raises this base plus errno.
inline constexpr int kSystemErrorBase = 1000;
}  // namespace error

enum class FileMode {
  Input,    // reading; a missing file raises 53
  Output,   // writing: created, or emptied when it exists
  Append,   // writing after the existing bytes (created when missing)
  Replace,  // writing a new version: the bytes go to a scratch file in the
            // same folder, which replaces the old file (same name on disk)
            // only when the file is closed; a failed write removes the scratch
            // file and leaves the old file exactly as it was
};

struct FolderListing {
  std::string folder;              // absolute path of the working folder
  std::vector<std::string> names;  // matching names, as stored on disk
  unsigned long long freeBytes = 0;
};

class WorkingFolder {
 public:
  static constexpr int kHighestFileNumber = 4;

  // `path` is the folder all names are relative to. It is opened once; when
  // that fails, every operation raises the error of the failed opening.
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

  // True at the true end of the file or at a byte 26.
  bool AtEnd(int fileNumber);
  // The next field: leading blanks, tabs and line feeds skipped; it ends at a
  // comma, a line end (CR, CR LF or LF) or the end, the comma or line end
  // consumed; trailing blanks dropped; a field opening with a double quote
  // runs to the next double quote. Reading at the end raises 62.
  std::string ReadField(int fileNumber);
  // Every write reaches the operating system at once (no buffering here).
  void Write(int fileNumber, std::string_view text);
  void WriteLine(int fileNumber, std::string_view text);  // text + CR LF
  // Puts what was written so far on the disk itself.
  void Sync(int fileNumber);

  // The names of regular files (or links to them) matching a DOS wildcard
  // such as "esl*.dat" (case-insensitive), in the folder's own order; none
  // raises 53.
  FolderListing List(std::string_view pattern);

  bool AnyOpen() const;

 private:
  struct OpenFile;
  OpenFile& FileAt(int fileNumber);
  OpenFile& ReadableAt(int fileNumber);
  OpenFile& WritableAt(int fileNumber);
  int FolderFd() const;
  // The name on disk of the file called `name` in any letter case.
  std::optional<std::string> FindOnDisk(std::string_view name) const;
  int CreateScratch(std::string& scratchName);
  void Close(int fileNumber);
  void Discard(int fileNumber);

  std::string path_;
  std::string absolutePath_;
  int folderFd_ = -1;
  int folderErrno_ = 0;  // why the folder could not be opened
  unsigned scratchCounter_ = 0;
  std::array<std::unique_ptr<OpenFile>, kHighestFileNumber + 1> files_;  // by number
};

// The error number for a failed system call, and the error itself (its
// detail is the system's message).
int ErrorNumberForErrno(int errnoValue);
ErrorRaised ErrorFromErrno(int errnoValue);

// Whether `name` matches a DOS wildcard: '*' any run of characters, '?' any
// one character, letters compared without regard to case.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

// Writes a listing from the cursor: the folder on its own line, 18-character
// cells (name padded to 8, point and extension padded to 4, six blanks), as
// many to a line as fit (four, unless long names widen their cells), then the
// free space and "Bytes free".
void ShowListing(Grid& grid, const FolderListing& listing);

// The leading decimal value of a text (blanks before it skipped), 0 if none.
double TextToNumber(std::string_view text);

// Nearest whole number, halves to the even neighbour.
long RoundHalfEven(double value);

}  // namespace lexi

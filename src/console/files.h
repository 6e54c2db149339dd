#pragma once
// Sequential CP437 text files in the working folder, as numbered files 1 and
// 3. Every failure raises ErrorRaised with its error number (see errors.h).
//
// Names are compared without regard to letter case: an existing file is found
// whatever the case of its name on disk, and a new file gets the name as
// given. A name holding '/' or a NUL byte is refused (64), so nothing outside
// the working folder is ever opened or created.

#include <string>
#include <string_view>
#include <vector>

#include "console/grid.h"

namespace lexi {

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
  // `path` is the folder all names are relative to.
  explicit WorkingFolder(std::string path);
  ~WorkingFolder();
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  const std::string& path() const { return path_; }

  void Open(int fileNumber, std::string_view name, FileMode mode);
  // Closes every open file; written files are synced to disk first.
  void CloseAll();
  // Never replaces an existing file: 58 when `to` exists in any letter case,
  // 53 when `from` is missing.
  void Rename(std::string_view from, std::string_view to);

  // True at the true end of the file or at a byte 26.
  bool AtEnd(int fileNumber);
  // The next field: leading blanks, tabs and line feeds skipped; it ends at a
  // comma, a line end (CR LF, or CR) or the end, the comma or line end
  // consumed; trailing blanks dropped; a field opening with a double quote
  // runs to the next double quote. Reading at the end raises 62.
  std::string ReadField(int fileNumber);
  // Every write reaches the operating system at once.
  void Write(int fileNumber, std::string_view text);
  void WriteLine(int fileNumber, std::string_view text);  // text + CR LF

  // The names matching a DOS wildcard such as "esl*.dat" (case-insensitive);
  // none raises 53.
  FolderListing List(std::string_view pattern);

  bool AnyOpen() const;

 private:
  struct OpenFile;
  OpenFile& FileAt(int fileNumber);
  std::string path_;
  int folderFd_ = -1;
  std::vector<OpenFile*> files_;  // indexed by file number (1 and 3 are used)
};

// Writes a listing from the cursor: the folder on its own line, 18-character
// cells (name padded to 8, point and extension padded to 4, six blanks), as
// many to a line as fit, then the free space and "Bytes free".
void ShowListing(Grid& grid, const FolderListing& listing);

// The leading decimal value of a text (blanks before it skipped), 0 if none.
double TextToNumber(std::string_view text);

// Nearest whole number, halves to the even neighbour.
long RoundHalfEven(double value);

}  // namespace lexi

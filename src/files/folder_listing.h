#pragma once
// The names of the files matching a wildcard, and writing them on the screen
// as the list directory shows them.

#include <string>
#include <string_view>
#include <vector>

#include "console/grid.h"

namespace lexi {

struct FolderListing {
  std::string folder;              // absolute path of the working folder
  std::vector<std::string> names;  // matching names, as stored on disk
  unsigned long long freeBytes = 0;
};

// Whether `a` comes before `b` in number order: runs of digits compare by
// their value (esl2 before esl10, esl7 before esl007), everything else
// without regard to letter case.
bool ComesBeforeInNumberOrder(std::string_view a, std::string_view b);
void SortInNumberOrder(std::vector<std::string>& names);

// Writes a listing from the cursor: the folder on its own line (a path too
// long for the row keeps its end, after "..."), 18-character cells (name
// padded to 8, point and extension padded to 4, six blanks), as many to a
// line as fit (four, unless long names widen their cells), then the free
// space and "Bytes free".
void ShowListing(Grid& grid, const FolderListing& listing);

}  // namespace lexi

// Ordering the names of a listing and writing it on the screen.
#include "files/folder_listing.h"

#include <algorithm>
#include <climits>

#include "console/ascii.h"

namespace lexi {

namespace {

constexpr std::size_t kNameWidth = 8;
constexpr std::size_t kExtensionWidth = 4;  // the point and three letters
constexpr int kCellGap = 6;
constexpr std::string_view kCutMark = "...";

std::string_view DigitRun(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return text.substr(at, end - at);
}

// <0, 0 or >0 as the run `a` is below, equal to or above the run `b`: by
// value first, then the one with fewer leading zeros first.
int CompareDigitRuns(std::string_view a, std::string_view b) {
  const std::string_view valueA = a.substr(std::min(a.find_first_not_of('0'), a.size()));
  const std::string_view valueB = b.substr(std::min(b.find_first_not_of('0'), b.size()));
  if (valueA.size() != valueB.size()) return valueA.size() < valueB.size() ? -1 : 1;
  if (int order = valueA.compare(valueB)) return order;
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return 0;
}

int CompareInNumberOrder(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::string_view runA = DigitRun(a, i);
      const std::string_view runB = DigitRun(b, j);
      if (int order = CompareDigitRuns(runA, runB)) return order;
      i += runA.size();
      j += runB.size();
      continue;
    }
    const char ca = FoldCase(a[i]);
    const char cb = FoldCase(b[j]);
    if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  return a.compare(b);  // names differing only in letter case keep one order
}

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

// The folder as it fits in the rest of the row: a longer path keeps its end,
// the part that tells folders apart.
std::string FolderLine(std::string_view folder, int startColumn) {
  const std::size_t room = static_cast<std::size_t>(kColumns - startColumn + 1);
  if (folder.size() <= room) return std::string(folder);
  return std::string(kCutMark) +
         std::string(folder.substr(folder.size() - (room - kCutMark.size())));
}

}  // namespace

bool ComesBeforeInNumberOrder(std::string_view a, std::string_view b) {
  return CompareInNumberOrder(a, b) < 0;
}

void SortInNumberOrder(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return ComesBeforeInNumberOrder(a, b);
  });
}

void ShowListing(Grid& grid, const FolderListing& listing) {
  grid.WriteLine(FolderLine(listing.folder, grid.CursorColumn()));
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

}  // namespace lexi

#pragma once
// The cells of one sheet as a reader meets them, and the merged ranges,
// made into the sheet's rows: a range merged down several rows gives its
// text to each of them (one Spanish word for two English ones), and a row
// whose only text is a range merged across columns is a title.

#include <map>
#include <string>
#include <vector>

#include "workbooks/workbook.h"

namespace lexi::workbooks {

// The most rows and columns a sheet is read to; anything past them is left
// out (a word list is far smaller).
inline constexpr int kMostRows = 200000;
inline constexpr int kMostColumns = 1024;

class SheetGrid {
 public:
  // A cell's text; `row` from 1, `column` from 0. Cells past the limits are
  // left out.
  void Set(int row, int column, std::string text);
  // A merged range whose top-left cell is at `row`, `column`.
  void Merge(int row, int column, int rows, int columns);
  SheetTable Table() const;

 private:
  struct Range {
    int row, column, rows, columns;
  };
  std::map<int, std::map<int, std::string>> cells_;
  std::vector<Range> merged_;
};

// "B12" as its column from 0 and row from 1; false for anything else.
bool CellReference(std::string_view reference, int& column, int& row);

}  // namespace lexi::workbooks

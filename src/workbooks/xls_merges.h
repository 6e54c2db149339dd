#pragma once
// The merged cells of an .xls workbook, which freexl does not report: read
// from the BIFF8 records of its Workbook stream (each sheet's BOUNDSHEET
// entry gives its name and where its records start; its MERGEDCELLS
// records list the ranges).

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lexi::workbooks {

struct MergedRange {
  int row = 0;     // from 1, as SheetGrid counts
  int column = 0;  // from 0
  int rows = 1;
  int columns = 1;
};

// The merged ranges of each sheet, by the sheet's name (UTF-8); nothing for
// a file whose records cannot be read (a BIFF5 workbook, a damaged one).
std::map<std::string, std::vector<MergedRange>> XlsMergedRanges(std::string_view file);

}  // namespace lexi::workbooks

/*
 * Collects texts and merged ranges as they come and applies the ranges only in Table, on a copy,
 * so a range may be given before or after its cells. CellReference yields positions counted as Set
 * takes them.
 */
#include "workbooks/sheet_grid.h"

#include <algorithm>

namespace lexi::workbooks {

void SheetGrid::Set(int row, int column, std::string text) {
  // Empty text is not stored, so a row in `cells_` has at least one cell, which Table needs to
  // find its last column.
  if (row < 1 || row > kMostRows || column < 0 || column >= kMostColumns || text.empty()) return;
  cells_[row][column] = std::move(text);
}

void SheetGrid::Merge(int row, int column, int rows, int columns) {
  if (rows < 1 || columns < 1 || (rows == 1 && columns == 1)) return;
  merged_.push_back({row, column, std::min(rows, kMostRows), std::min(columns, kMostColumns)});
}

SheetTable SheetGrid::Table() const {
  std::map<int, std::map<int, std::string>> cells = cells_;
  std::map<int, std::string> titles;
  for (const Range& range : merged_) {
    const auto row = cells.find(range.row);
    if (row == cells.end()) continue;
    const auto anchor = row->second.find(range.column);
    if (anchor == row->second.end()) continue;
    const std::string text = anchor->second;
    for (int below = 1; below < range.rows && range.row + below <= kMostRows; ++below) {
      // A cell with its own text keeps it. A range of 3 rows at row 5 fills rows 6 and 7, adding
      // them if they held nothing.
      cells[range.row + below].try_emplace(range.column, text);
    }
    if (range.columns > 1 && range.rows == 1 && row->second.size() == 1) {
      titles[range.row] = text;
    }
  }
  SheetTable table;
  for (auto& [number, row] : cells) {
    if (titles.contains(number)) {
      table.titles.emplace_back(number, titles[number]);
      continue;
    }
    SheetRow sheetRow{number, {}};
    // Texts in columns 0 and 3 make four cells, the middle two empty.
    sheetRow.cells.resize(static_cast<std::size_t>(row.rbegin()->first) + 1);
    for (auto& [column, text] : row) sheetRow.cells[static_cast<std::size_t>(column)] = text;
    table.rows.push_back(std::move(sheetRow));
  }
  return table;
}

bool CellReference(std::string_view reference, int& column, int& row) {
  std::size_t at = 0;
  long letters = 0;
  while (at < reference.size() && reference[at] >= 'A' && reference[at] <= 'Z') {
    // Letters are digits from 1 to 26 with no zero: "AA" is 1 * 26 + 1 = 27, column 26 counted
    // from 0.
    letters = letters * 26 + (reference[at] - 'A' + 1);
    if (letters > 1 << 20) return false;
    ++at;
  }
  if (at == 0 || at == reference.size()) return false;
  long number = 0;
  for (; at < reference.size(); ++at) {
    if (reference[at] < '0' || reference[at] > '9') return false;
    number = number * 10 + (reference[at] - '0');
    if (number > 1 << 22) return false;
  }
  column = static_cast<int>(letters - 1);
  row = static_cast<int>(number);
  // "A0" gets this far and is refused with `column` and `row` already written, so they count only
  // when this is true.
  return row >= 1;
}

}  // namespace lexi::workbooks

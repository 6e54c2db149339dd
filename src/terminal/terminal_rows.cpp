/*
 * Decides from the last row's content and the cursor how many top rows a shorter terminal leaves
 * out.
 */
#include "terminal/terminal_rows.h"

namespace lexi {

bool RowShowsOnlyBackground(const Grid& grid, int row) {
  for (int column = 1; column <= kColumns; ++column) {
    const Cell& cell = grid.At(row, column);
    const bool blank = cell.ch == ' ' || cell.ch == 0 || cell.ch == 255;
    if (!blank || cell.bg != grid.At(row, 1).bg) return false;
  }
  return true;
}

int HiddenTopRows(const Grid& grid, int terminalRows) {
  if (terminalRows >= kRows) return 0;
  const bool cursorOnLastRow = grid.CursorVisible() && grid.CursorRow() == kRows;
  // On 24 rows, 25 - 24 = 1 row goes, even for a visible cursor on a blank row.
  return cursorOnLastRow || !RowShowsOnlyBackground(grid, kRows) ? kRows - terminalRows : 0;
}

}  // namespace lexi

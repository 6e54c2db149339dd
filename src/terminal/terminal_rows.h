#pragma once
// Which rows of the 80 x 25 grid a terminal of fewer rows shows. Row 25 is
// blank on nearly every screen, so a 24-row terminal shows rows 1-24, and
// rows 2-25 while row 25 holds something or has the cursor.

#include "console/grid.h"

namespace lexi {

// The fewest rows the program runs on.
inline constexpr int kFewestRows = kRows - 1;

// True when the row shows nothing: blank characters on one background.
bool RowShowsOnlyBackground(const Grid& grid, int row);

// How many of the grid's top rows a terminal of `terminalRows` rows leaves
// out (0 when it has 25 rows or more; the program does not run on fewer
// than 24).
int HiddenTopRows(const Grid& grid, int terminalRows);

}  // namespace lexi

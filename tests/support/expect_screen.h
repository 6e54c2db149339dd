#pragma once
// Whole rows of the screen against the rows a test expects, written as the
// screen reads: CP437 shown as its Unicode characters (box lines ═ ║ ╔ ...),
// so a test states a panel the way it looks.

#include <source_location>
#include <string>
#include <vector>

#include "console/grid.h"
#include "support/harness.h"

namespace lexi::testing {

// Rows `firstRow`, `firstRow` + 1, ... of `grid` read as `rows` (UTF-8, each
// whole row from column 1; blanks at the end of a row do not count, on either
// side). A difference fails the test at the caller's line, showing every row
// expected and as it stands, the rows that differ marked.
void ExpectScreen(const Grid& grid, int firstRow, const std::vector<std::string>& rows,
                  std::source_location where = std::source_location::current());
// The same for the rig's screen as it stands.
void ExpectScreen(const Rig& rig, int firstRow, const std::vector<std::string>& rows,
                  std::source_location where = std::source_location::current());

// Row `row` of `grid` as UTF-8, without the blanks at its end.
std::string ScreenRow(const Grid& grid, int row);

}  // namespace lexi::testing

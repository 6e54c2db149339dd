/*
 * Compares rows of a grid with expected UTF-8 text and reports a mismatch as one non-fatal failure
 * at the caller's line. Both sides lose their trailing blanks before they are compared. The Rig
 * overload passes its program's current screen to the Grid one, which does the work.
 */
#include "support/expect_screen.h"

#include <gtest/gtest.h>

#include <sstream>

namespace lexi::testing {
namespace {

std::string WithoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string ScreenRow(const Grid& grid, int row) {
  return WithoutTrailingBlanks(GridText(grid, row, 1, kColumns));
}

void ExpectScreen(const Grid& grid, int firstRow, const std::vector<std::string>& rows,
                  std::source_location where) {
  // Inclusive: 2 rows from row 25 end at 26, which is refused before any cell is read. An empty
  // list from row 1 ends at 0 and passes.
  const int lastRow = firstRow + static_cast<int>(rows.size()) - 1;
  if (firstRow < 1 || lastRow > kRows) {
    ADD_FAILURE_AT(where.file_name(), where.line())
        << "rows " << firstRow << " to " << lastRow << " are not all on the screen";
    return;
  }
  std::ostringstream report;
  bool differs = false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = firstRow + static_cast<int>(i);
    const std::string expected = WithoutTrailingBlanks(rows[i]);
    const std::string actual = ScreenRow(grid, row);
    if (expected == actual) {
      // Equal rows go into the report too, so that a failure shows the differing rows in their
      // surroundings.
      report << "   row " << row << "   |" << actual << "\n";
      continue;
    }
    differs = true;
    report << " - row " << row << "   |" << expected << "   (expected)\n";
    report << " + row " << row << "   |" << actual << "   (on the screen)\n";
  }
  if (differs)
    ADD_FAILURE_AT(where.file_name(), where.line())
        << "the screen's rows " << firstRow << " to " << lastRow
        << " differ from those expected (- expected, + on the screen):\n"
        << report.str();
}

void ExpectScreen(const Rig& rig, int firstRow, const std::vector<std::string>& rows,
                  std::source_location where) {
  ExpectScreen(rig.program->screen, firstRow, rows, where);
}

}  // namespace lexi::testing

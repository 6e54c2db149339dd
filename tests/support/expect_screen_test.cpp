/*
 * Checks the row comparison itself, on a small box drawn in memory. The failing cases run inside
 * EXPECT_NONFATAL_FAILURE, which wants exactly one non-fatal failure holding the given text, so a
 * comparison that reported twice would fail here.
 */
#include "support/expect_screen.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "shell/screen_kit.h"

namespace lexi::testing {
namespace {

Grid Boxed() {
  Grid grid;
  grid.SetColour(Colour::White, Colour::Blue);
  grid.Clear();
  // The box covers rows 2 to 4 and columns 3 to 12; "ab" in columns 7 and 8 leaves three blanks on
  // either side.
  WordBox(grid, 3, 3, 2);
  WriteAt(grid, 3, 7, "ab");
  return grid;
}

TEST(ExpectScreen, PassesOnTheRowsAsTheyRead) {
  const Grid grid = Boxed();
  ExpectScreen(grid, 1, {"", "  ╔════════╗", "  ║   ab   ║", "  ╚════════╝", ""});
  // Blanks at the end of a row do not count.
  ExpectScreen(grid, 3, {"  ║   ab   ║      "});
}

TEST(ExpectScreen, FailsOnARowThatDiffersAndShowsBoth) {
  const Grid grid = Boxed();
  EXPECT_NONFATAL_FAILURE(ExpectScreen(grid, 2, {"  ╔════════╗", "  ║   ba   ║"}),
                          "   row 2   |  ╔════════╗\n"
                          " - row 3   |  ║   ba   ║   (expected)\n"
                          " + row 3   |  ║   ab   ║   (on the screen)\n");
  // A row shifted by one column, cut short, or a blank row that is not.
  EXPECT_NONFATAL_FAILURE(ExpectScreen(grid, 3, {"   ║   ab   ║"}), "row 3");
  EXPECT_NONFATAL_FAILURE(ExpectScreen(grid, 4, {"  ╚════════"}), "row 4");
  EXPECT_NONFATAL_FAILURE(ExpectScreen(grid, 5, {"x"}), "row 5");
  // An expected blank row still has to match: it does not mean "any content".
  EXPECT_NONFATAL_FAILURE(ExpectScreen(grid, 4, {""}), "row 4");
}

TEST(ExpectScreen, FailsOnRowsOffTheScreen) {
  const Grid grid = Boxed();
  // Row 25 exists but row 26 does not, and one row outside is enough to refuse the call.
  EXPECT_NONFATAL_FAILURE(ExpectScreen(grid, 25, {"", ""}), "not all on the screen");
  EXPECT_NONFATAL_FAILURE(ExpectScreen(grid, 0, {""}), "not all on the screen");
}

}  // namespace
}  // namespace lexi::testing

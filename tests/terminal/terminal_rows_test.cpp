// Which grid rows a 24-row terminal shows.
#include "terminal/terminal_rows.h"

#include <gtest/gtest.h>

namespace lexi {
namespace {

// Checks how a 25-row grid is cut for a shorter terminal, each test changing a cleared grid with a
// hidden cursor. On 24 rows HiddenTopRows answers 0 while row 25 shows nothing but one background,
// so the last row is left out, and 1 once that row holds something, so row 1 goes instead.
// RowShowsOnlyBackground looks at what a cell shows, so a blank's foreground is ignored.
Grid ClearedGrid() {
  Grid grid;
  grid.SetColour(Colour::White, Colour::Cyan);
  grid.Clear();
  grid.ShowCursor(false);
  return grid;
}

TEST(RowShowsOnlyBackground, BlanksOnOneBackground) {
  Grid grid = ClearedGrid();
  EXPECT_TRUE(RowShowsOnlyBackground(grid, 25));
  grid.At(25, 40).ch = 0;  // CP437 0 and 255 show as blanks too
  grid.At(25, 41).ch = 255;
  grid.At(25, 42).fg = 4;  // a blank's colour does not show
  EXPECT_TRUE(RowShowsOnlyBackground(grid, 25));
}

TEST(RowShowsOnlyBackground, ACharacterOrAnotherBackgroundShows) {
  Grid letter = ClearedGrid();
  letter.At(25, 80).ch = 'x';
  EXPECT_FALSE(RowShowsOnlyBackground(letter, 25));
  Grid band = ClearedGrid();
  band.At(25, 10).bg = 1;
  EXPECT_FALSE(RowShowsOnlyBackground(band, 25));
}

TEST(HiddenTopRows, NoneOnTwentyFiveRowsOrMore) {
  Grid grid = ClearedGrid();
  grid.At(25, 1).ch = 'x';
  EXPECT_EQ(HiddenTopRows(grid, 25), 0);
  EXPECT_EQ(HiddenTopRows(grid, 40), 0);
}

TEST(HiddenTopRows, OnTwentyFourRowsTheLastRowIsLeftOutWhileBlank) {
  Grid grid = ClearedGrid();
  EXPECT_EQ(HiddenTopRows(grid, 24), 0);
  grid.At(1, 1).ch = 'x';  // what stands on row 1 does not matter
  EXPECT_EQ(HiddenTopRows(grid, 24), 0);
}

TEST(HiddenTopRows, OnTwentyFourRowsRowOneGoesWhileRowTwentyFiveHoldsSomething) {
  Grid grid = ClearedGrid();
  grid.At(25, 30).ch = 'x';
  EXPECT_EQ(HiddenTopRows(grid, 24), 1);
}

TEST(HiddenTopRows, OnTwentyFourRowsTheCursorOnRowTwentyFiveIsShown) {
  Grid grid = ClearedGrid();
  grid.Locate(25, 10, true);
  EXPECT_EQ(HiddenTopRows(grid, 24), 1);
  // The cursor still stands on row 25 here; hiding it alone brings the answer back from 1 to 0.
  grid.ShowCursor(false);
  EXPECT_EQ(HiddenTopRows(grid, 24), 0);
}

}  // namespace
}  // namespace lexi

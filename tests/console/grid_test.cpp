#include "console/grid.h"

#include <gtest/gtest.h>

namespace lexi {
namespace {

TEST(Grid, TextAdvancesWrapsAndScrolls) {
  Grid grid;
  grid.SetColour(15, 3);
  grid.Clear();
  grid.Locate(3, 79);
  grid.Write("abc");
  EXPECT_EQ(grid.TextAt(3, 79, 2), "ab");
  EXPECT_EQ(grid.TextAt(4, 1, 1), "c");
  EXPECT_EQ(grid.CursorRow(), 4);
  EXPECT_EQ(grid.CursorColumn(), 2);

  grid.Locate(25, 1);
  grid.Write("bottom");
  grid.LineEnd();
  EXPECT_EQ(grid.TextAt(24, 1, 6), "bottom");
  EXPECT_EQ(grid.TextAt(25, 1, 6), "      ");
  EXPECT_EQ(grid.CursorRow(), 25);
}

TEST(Grid, EightyCharactersThenLineEndMovesOneRow) {
  Grid grid;
  grid.Locate(5, 1);
  grid.WriteLine(std::string(80, 'x'));
  EXPECT_EQ(grid.CursorRow(), 6);
  EXPECT_EQ(grid.CursorColumn(), 1);
  // Writing the last cell of the screen does not scroll.
  grid.Locate(25, 80);
  grid.Write("z");
  EXPECT_EQ(grid.TextAt(25, 80, 1), "z");
  EXPECT_EQ(grid.TextAt(5, 1, 1), "x");
}

TEST(Grid, NumbersCarryTheirBlanks) {
  EXPECT_EQ(NumberField(12), " 12 ");
  EXPECT_EQ(NumberField(-3), "-3 ");
  EXPECT_EQ(NumberText(12), " 12");
  EXPECT_EQ(NumberText(0), " 0");
  Grid grid;
  grid.Locate(2, 1);
  grid.Write("Hay");
  grid.WriteNumber(7);
  grid.Write("x");
  EXPECT_EQ(grid.TextAt(2, 1, 7), "Hay 7 x");
}

TEST(Grid, ClearUsesColoursInForceAndHomesCursor) {
  Grid grid;
  grid.Locate(10, 10);
  grid.SetColour(15, 3);
  grid.Clear();
  EXPECT_EQ(grid.At(25, 80).bg, 3);
  EXPECT_EQ(grid.At(1, 1).fg, 15);
  EXPECT_EQ(grid.CursorRow(), 1);
  EXPECT_EQ(grid.CursorColumn(), 1);
}

}  // namespace
}  // namespace lexi

/*
 * Checks the text screen model of 25 rows by 80 columns, both counted from 1. Writing puts
 * characters into cells in the colours in force and moves the cursor, which wraps at the right
 * edge and scrolls at the bottom. Each test builds its own Grid, so no state passes between them.
 */
#include "console/grid.h"

#include <gtest/gtest.h>

#include <climits>

namespace lexi {
namespace {

TEST(Grid, TextAdvancesWrapsAndScrolls) {
  Grid grid;
  grid.SetColour(Colour::White, Colour::Cyan);
  grid.Clear();
  grid.Locate(3, 79);
  // "a" and "b" fill columns 79 and 80, "c" wraps to column 1 of row 4, and the cursor ends at
  // column 2.
  grid.Write("abc");
  EXPECT_EQ(grid.TextAt(3, 79, 2), "ab");
  EXPECT_EQ(grid.TextAt(4, 1, 1), "c");
  EXPECT_EQ(grid.CursorRow(), 4);
  EXPECT_EQ(grid.CursorColumn(), 2);

  grid.Locate(25, 1);
  grid.Write("bottom");
  // A line end on row 25 scrolls: the text moves to row 24 and the cursor stays on the emptied row
  // 25.
  grid.LineEnd();
  EXPECT_EQ(grid.TextAt(24, 1, 6), "bottom");
  EXPECT_EQ(grid.TextAt(25, 1, 6), "      ");
  EXPECT_EQ(grid.CursorRow(), 25);
}

TEST(Grid, EightyCharactersThenLineEndMovesOneRow) {
  Grid grid;
  grid.Locate(5, 1);
  // The wrap after column 80 waits for the next character. The line end therefore moves from row 5
  // to row 6; an immediate wrap would have led to row 7.
  grid.WriteLine(std::string(80, 'x'));
  EXPECT_EQ(grid.CursorRow(), 6);
  EXPECT_EQ(grid.CursorColumn(), 1);
  // Writing the last cell of the screen does not scroll.
  grid.Locate(25, 80);
  grid.Write("z");
  EXPECT_EQ(grid.TextAt(25, 80, 1), "z");
  // Row 5 still holds its text, which a scroll would have moved to row 4.
  EXPECT_EQ(grid.TextAt(5, 1, 1), "x");
}

TEST(Grid, WrapOnTheLastRowScrollsEveryRowUp) {
  Grid grid;
  grid.SetColour(Colour::White, Colour::Cyan);
  grid.Clear();
  grid.Locate(1, 1);
  grid.Write("first");
  grid.Locate(2, 1);
  grid.Write("second");
  grid.SetColour(Colour::Black, Colour::Blue);
  grid.Locate(25, 79);
  // "c" finds no row below and scrolls the screen, so "second" rises from row 2 to row 1 and
  // "first" is lost.
  grid.Write("abc");
  EXPECT_EQ(grid.TextAt(1, 1, 6), "second");
  EXPECT_EQ(grid.TextAt(24, 79, 2), "ab");
  EXPECT_EQ(grid.TextAt(25, 1, 2), "c ");
  EXPECT_EQ(grid.CursorRow(), 25);
  EXPECT_EQ(grid.CursorColumn(), 2);
  // The new bottom row is blank in the colours in force.
  EXPECT_EQ(grid.At(25, 40), (Cell{' ', 0, 1}));
  // Scrolled cells keep their own colours: row 24 still has the white on cyan of the earlier
  // Clear.
  EXPECT_EQ(grid.At(24, 1), (Cell{' ', 15, 3}));
}

TEST(Grid, WritesInTheColoursInForceAndChangesOneHalfAtATime) {
  Grid grid;
  grid.SetColour(Colour::White, Colour::Blue);
  grid.Locate(4, 10);
  grid.Write("a");
  // Only later cells change; the "a" already written keeps its blue background.
  grid.SetBackground(Colour::Black);
  grid.WriteBlanks(2);
  grid.SetForeground(Colour::LightCyan);
  grid.WriteChar(205);
  EXPECT_EQ(grid.At(4, 10), (Cell{'a', 15, 1}));
  EXPECT_EQ(grid.At(4, 11), (Cell{' ', 15, 0}));
  EXPECT_EQ(grid.At(4, 12), (Cell{' ', 15, 0}));
  EXPECT_EQ(grid.At(4, 13), (Cell{205, 11, 0}));
  EXPECT_EQ(grid.CursorColumn(), 14);
  grid.WriteLine("z");
  EXPECT_EQ(grid.CursorRow(), 5);
  EXPECT_EQ(grid.CursorColumn(), 1);
}

struct NumberCase {
  long value;
  const char* text;   // as text: leading blank or sign
  const char* field;  // inside a line: one trailing blank more
};

TEST(Grid, NumbersCarryTheirBlanks) {
  // The two extremes assume a 64-bit long. LONG_MIN has no positive counterpart in that type, so
  // formatting must not simply negate the value.
  const NumberCase cases[] = {
      {12, " 12", " 12 "},
      {-3, "-3", "-3 "},
      {0, " 0", " 0 "},
      {100, " 100", " 100 "},
      {LONG_MAX, " 9223372036854775807", " 9223372036854775807 "},
      {LONG_MIN, "-9223372036854775808", "-9223372036854775808 "},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.text) << c.value;
    EXPECT_EQ(NumberField(c.value), c.field) << c.value;
  }
  Grid grid;
  grid.Locate(2, 1);
  grid.Write("Hay");
  grid.WriteNumber(7);
  grid.Write("x");
  grid.WriteNumber(-12);
  grid.Write("y");
  // "Hay", " 7 ", "x", "-12 " and "y" add up to 3 + 3 + 1 + 4 + 1 = 12 characters, leaving the
  // cursor at column 13.
  EXPECT_EQ(grid.TextAt(2, 1, 12), "Hay 7 x-12 y");
  EXPECT_EQ(grid.CursorColumn(), 13);
}

TEST(Grid, WriteLineWithinRowStopsAtTheEdge) {
  Grid grid;
  grid.Locate(7, 70);
  // Columns 70 to 80 hold 11 characters, so "BCDEF" is dropped instead of wrapping, and the cursor
  // still moves to row 8.
  grid.WriteLineWithinRow("0123456789ABCDEF");
  EXPECT_EQ(grid.TextAt(7, 70, 11), "0123456789A");
  EXPECT_EQ(grid.TextAt(8, 1, 5), "     ");
  EXPECT_EQ(grid.CursorRow(), 8);
  EXPECT_EQ(grid.CursorColumn(), 1);
  grid.Locate(9, 1);
  grid.WriteLineWithinRow("short");
  EXPECT_EQ(grid.TextAt(9, 1, 5), "short");
  EXPECT_EQ(grid.CursorRow(), 10);
}

TEST(Grid, ClearUsesColoursInForceAndHomesCursor) {
  Grid grid;
  // Moves the cursor away from the corner first, so that the checks for row 1 and column 1 prove
  // that Clear brought it back.
  grid.Locate(10, 10);
  grid.SetColour(Colour::White, Colour::Cyan);
  grid.Clear();
  EXPECT_EQ(grid.At(25, 80).Background(), Colour::Cyan);
  EXPECT_EQ(grid.At(1, 1).Foreground(), Colour::White);
  EXPECT_EQ(grid.CursorRow(), 1);
  EXPECT_EQ(grid.CursorColumn(), 1);
}

}  // namespace
}  // namespace lexi

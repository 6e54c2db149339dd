/*
 * Draws frames, word boxes, label boxes and joined outlines on a character grid and checks the
 * exact cells that result. Each test starts from a fresh rig or grid, calls one drawing routine,
 * sometimes over text put there beforehand, and compares characters, colours or the cursor. The
 * word box routines take a text's length, not the text, and share one geometry: three blanks on
 * either side plus the two edges, so n characters need n + 8 columns, with the outline one row
 * above and one below the text. Colours are checked apart from shapes, because some routines set
 * their own pair and others use the one in force.
 */
#include "shell/screen_kit.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/cp437.h"

#include "support/expect_screen.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::ExpectScreen;
using testing::Rig;

// The arguments are top row, bottom row, left column and right column. The shadow is the same
// rectangle moved one row down and two columns right, so it shows in columns 63-64 of rows 7-19
// and in columns 17-64 of row 19.
TEST(DrawFrame, PaintsPanelFrameAndShadow) {
  Rig rig;
  Grid& grid = rig.program->screen;
  ClearScreen(grid, Colour::White, Colour::Cyan);
  // Whatever stood inside the rectangle or under the shadow goes.
  WriteAt(grid, 12, 30, "old text");
  // The shadow blanks row 19 up to column 64, which takes the first ten characters and leaves
  // "shadow" from column 65.
  WriteAt(grid, 19, 55, "under the shadow");  // columns 55-70
  // A pair the frame must ignore: the panel comes out white on blue whatever was in force, and
  // that pair stays in force afterwards.
  grid.SetColour(Colour::Yellow, Colour::Red);
  DrawFrame(grid, 6, 18, 15, 62);
  // Beyond the shadow nothing changes.
  const std::string side = "              ║                                              ║";
  ExpectScreen(grid, 5,
               {
                   "",
                   "              ╔══════════════════════════════════════════════╗",
                   side,
                   side,
                   side,
                   side,
                   side,
                   side,
                   side,
                   side,
                   side,
                   side,
                   side,
                   "              ╚══════════════════════════════════════════════╝",
                   "                                                                shadow",
                   "",
               });
  EXPECT_EQ(grid.At(19, 40).Foreground(), Colour::White);
  for (int row = 6; row <= 18; ++row)
    for (int column = 15; column <= 62; ++column) {
      EXPECT_EQ(grid.At(row, column).Foreground(), Colour::White);
      EXPECT_EQ(grid.At(row, column).Background(), Colour::Blue) << row << "," << column;
    }
  for (int row = 7; row <= 19; ++row) {
    EXPECT_EQ(grid.At(row, 63).Background(), Colour::Black);
    EXPECT_EQ(grid.At(row, 64).Background(), Colour::Black);
  }
  for (int column = 17; column <= 64; ++column)
    EXPECT_EQ(grid.At(19, column).Background(), Colour::Black);
  // Outside the panel and its shadow the screen keeps its colours.
  EXPECT_EQ(grid.At(6, 63).Background(), Colour::Cyan);
  EXPECT_EQ(grid.At(6, 64).Background(), Colour::Cyan);
  EXPECT_EQ(grid.At(19, 16).Background(), Colour::Cyan);
  EXPECT_EQ(grid.At(19, 65).Background(), Colour::Cyan);
  EXPECT_EQ(grid.At(20, 64).Background(), Colour::Cyan);
  EXPECT_EQ(grid.At(20, 30).Background(), Colour::Cyan);
  EXPECT_EQ(grid.Foreground(), Colour::White);
  EXPECT_EQ(grid.Background(), Colour::Blue);
}

// With length 0 the box still takes eight columns, 20 to 27.
TEST(WordBox, EmptyTextLeavesSixBlanksInside) {
  Rig rig;
  Grid& grid = rig.program->screen;
  WordBox(grid, 10, 20, 0);
  ExpectScreen(grid, 8,
               {
                   "",
                   "                   ╔══════╗",
                   "                   ║      ║",
                   "                   ╚══════╝",
                   "",
               });
}

// The longer text sets the position: 7 / 2 = 3.5 rounds to 4, and both texts start at column 39 -
// 4 = 35. The shared left edge is then at 31, and the right edges are at 31 + 5 + 7 = 43 and 31 +
// 7 + 7 = 45.
TEST(PairBoxes, FiveAndSevenLetters) {
  Rig rig;
  rig.program->shell.CurrentEnglish = "house";
  rig.program->shell.CurrentSpanish = "ventana";
  EXPECT_EQ(PairHalfWidth(*rig.program), 4);
  PairBoxes(*rig.program);
  const Grid& grid = rig.program->screen;
  ExpectScreen(grid, 6,
               {
                   "       ║                                                               ║",
                   "       ║                      ╔═══════════╗                            ║",
                   "       ║                      ║   house   ║                            ║",
                   "       ║                      ║           ╚═╗                          ║",
                   "       ║                      ║   ventana   ║                          ║",
                   "       ║                      ╚═════════════╝                          ║",
                   "       ║                                                               ║",
               });
  EXPECT_EQ(grid.Foreground(), Colour::LightCyan);
  EXPECT_EQ(grid.Background(), Colour::Blue);
}

// The flag changes only the texts, white for 1 and black for 0; the boxes and the panel around
// them look the same either way.
TEST(PairBoxes, TextsInPanelColourBoxesInLightCyan) {
  for (int colourFlag : {1, 0}) {
    SCOPED_TRACE(colourFlag);
    Rig rig;
    rig.program->shell.ColourFlag = colourFlag;
    rig.program->shell.CurrentEnglish = "house";
    rig.program->shell.CurrentSpanish = "ventana";
    PairBoxes(*rig.program);
    const int textForeground = colourFlag == 1 ? 15 : 0;
    EXPECT_EQ(rig.CellAt(8, 35), (Cell{'h', static_cast<std::uint8_t>(textForeground), 1}));
    EXPECT_EQ(rig.CellAt(10, 41), (Cell{'a', static_cast<std::uint8_t>(textForeground), 1}));
    for (auto [row, column] : {std::pair{7, 31}, {8, 43}, {9, 31}, {9, 43}, {11, 45}})
      EXPECT_EQ(rig.CellAt(row, column).Foreground(), Colour::LightCyan) << row << "," << column;
    // Cells hold code page 437 values: 201 and 188 are the top left and bottom right double
    // corners of the outer panel.
    EXPECT_EQ(rig.CellAt(4, 8), (Cell{201, 15, 1}));
    EXPECT_EQ(rig.CellAt(19, 72), (Cell{188, 15, 1}));
    EXPECT_EQ(rig.CellAt(20, 74).Background(), Colour::Black);
    EXPECT_EQ(rig.CellAt(1, 1), (Cell{' ', 15, 3}));
  }
}

// Equal lengths put both right edges in one column, so the shared row has plain edges and no
// corners.
TEST(PairBoxes, BothTextsEmpty) {
  Rig rig;
  PairBoxes(*rig.program);
  ExpectScreen(rig, 6,
               {
                   "       ║                                                               ║",
                   "       ║                          ╔══════╗                             ║",
                   "       ║                          ║      ║                             ║",
                   "       ║                          ║      ║                             ║",
                   "       ║                          ║      ║                             ║",
                   "       ║                          ╚══════╝                             ║",
                   "       ║                                                               ║",
               });
}

// A half goes to the even neighbour, not always up: 2.5 gives 2 and 4.5 gives 4, but 3.5 gives 4
// and 5.5 gives 6.
TEST(PairHalfWidth, RoundsHalvesToEven) {
  Rig rig;
  for (auto [length, half] : {std::pair{5, 2}, {7, 4}, {9, 4}, {11, 6}, {0, 0}, {32, 16}}) {
    rig.program->shell.CurrentEnglish = std::string(static_cast<std::size_t>(length), 'a');
    rig.program->shell.CurrentSpanish = "ab";
    // The longer text counts, so "ab" left in place would give 1 instead of 0.
    if (length < 2) rig.program->shell.CurrentSpanish.clear();
    EXPECT_EQ(PairHalfWidth(*rig.program), half) << length;
  }
}

// The left edge is fixed at column 19, so 30 characters put the right edge at 19 + 30 + 7 = 56 and
// 5 characters put it at 31.
TEST(TopWordBox, ErasesTheRightEdgeOfALongerBox) {
  Rig rig;
  Grid& grid = rig.program->screen;
  ClearScreen(grid, Colour::White, Colour::Blue);
  grid.Locate(8, 60);
  grid.Write("x");
  TopWordBox(grid, 30);
  EXPECT_EQ(grid.At(7, 56).ch, 187);
  WriteAt(grid, 7, 64, "eq");  // column 64 is erased, 65 is not
  WriteAt(grid, 9, 68, "eq");  // column 68 is erased, 69 is not
  TopWordBox(grid, 5);
  // Row 8 is not erased: the old right edge and text stay.
  ExpectScreen(grid, 6,
               {
                   "",
                   "                  ╔═══════════╗                                 q",
                   "                  ║           ║                        ║   x",
                   "                  ╚═══════════╝                                     q",
                   "",
               });
}

TEST(LineBox, SingleLineAroundLabel) {
  Rig rig;
  Grid& grid = rig.program->screen;
  // The last argument is the inner width itself, with no blanks added as in a word box: the edges
  // are at 28 and 28 + 10 + 1 = 39.
  LineBox(grid, 12, 28, 10);
  ExpectScreen(grid, 10,
               {
                   "",
                   "                           ┌──────────┐",
                   "                           │          │",
                   "                           └──────────┘",
                   "",
               });
}

struct JoinCase {
  const char* upper;
  const char* lower;
  const char* sharedRow;  // columns 35 on, UTF-8
};

TEST(JoinStackedBoxes, OneOutlineWhicheverTextIsLonger) {
  const JoinCase cases[] = {
      {"abcdefgh", "abc", "║         ╔════╝ "},
      {"abc", "abcdefgh", "║         ╚════╗ "},
      {"abcd", "wxyz", "║          ║ "},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(std::string(c.upper) + " over " + c.lower);
    Rig rig;
    Grid& grid = rig.program->screen;
    ClearScreen(grid, Colour::White, Colour::Blue);
    WordBox(grid, 11, 35, static_cast<int>(std::string_view(c.upper).size()));
    WordBox(grid, 13, 35, static_cast<int>(std::string_view(c.lower).size()));
    // The second box has just drawn its top left corner over the first one's bottom left corner;
    // the joined outline needs a plain edge there.
    RepeatAt(grid, 12, 35, glyph::kDoubleVertical, 1);
    // The lower text and its row come before the upper ones. For "abcdefgh" over "abc" the right
    // edges are at 50 and 45, so row 12 turns in at 45 and meets the upper edge at 50.
    JoinStackedBoxes(grid, c.lower, c.upper, 13, 35, 11);
    const std::string expected = c.sharedRow;
    // A box character takes several bytes in UTF-8 but one cell on the screen, so the width is
    // counted after conversion.
    EXPECT_EQ(rig.Text(12, 35, static_cast<int>(Utf8ToCp437(expected).size())), expected);
  }
}

// The text is written first and survives, since only the outline is drawn; it must start at column
// 43, four right of the edge.
TEST(RightWordBox, StartsAtColumn39AndErasesNothing) {
  Rig rig;
  Grid& grid = rig.program->screen;
  ClearScreen(grid, Colour::White, Colour::Blue);
  WriteAt(grid, 11, 55, "keep");
  WriteAt(grid, 12, 43, "perro");
  RightWordBox(grid, 12, 5);
  EXPECT_EQ(rig.Text(11, 38, 21), " ╔═══════════╗   keep");
  EXPECT_EQ(rig.Text(12, 38, 15), " ║   perro   ║ ");
  EXPECT_EQ(rig.Text(13, 38, 15), " ╚═══════════╝ ");
}

TEST(LineBox, InnerWidthsOfTheThreeLabels) {
  for (int width : {10, 15, 21}) {
    SCOPED_TRACE(width);
    Rig rig;
    Grid& grid = rig.program->screen;
    LineBox(grid, 12, 28, width);
    const std::string inner(static_cast<std::size_t>(width), ' ');
    std::string edge;
    for (int i = 0; i < width; ++i) edge += "─";
    // Two corners plus one blank column on either side make the four extra cells.
    EXPECT_EQ(rig.Text(11, 27, width + 4), " ┌" + edge + "┐ ");
    EXPECT_EQ(rig.Text(12, 27, width + 4), " │" + inner + "│ ");
    EXPECT_EQ(rig.Text(13, 27, width + 4), " └" + edge + "┘ ");
  }
}

struct PairInForceCase {
  const char* name;
  void (*draw)(Grid&);
  int row, column;  // one cell the routine draws
  unsigned char ch;
};

TEST(BoxRoutines, DrawInThePairInForceAndLeaveIt) {
  const PairInForceCase cases[] = {
      {"WordBox", [](Grid& g) { WordBox(g, 10, 20, 4); }, 9, 20, glyph::kTopLeft},
      {"TopWordBox", [](Grid& g) { TopWordBox(g, 4); }, 7, 19, glyph::kTopLeft},
      {"RightWordBox", [](Grid& g) { RightWordBox(g, 12, 4); }, 11, 39, glyph::kTopLeft},
      {"LineBox", [](Grid& g) { LineBox(g, 12, 28, 15); }, 11, 28, glyph::kLineTopLeft},
      {"JoinStackedBoxes", [](Grid& g) { JoinStackedBoxes(g, "ab", "abcd", 13, 35, 11); }, 12, 44,
       glyph::kTopLeft},
  };
  for (const PairInForceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Grid grid;
    grid.SetColour(Colour::White, Colour::Cyan);
    grid.Clear();
    // Differs from the pair used for clearing, so a cell shows whether it was drawn (11 on 4) or
    // left alone (15 on 3).
    grid.SetColour(Colour::LightCyan, Colour::Red);
    c.draw(grid);
    EXPECT_EQ(grid.At(c.row, c.column), (Cell{c.ch, 11, 4}));
    EXPECT_EQ(grid.Foreground(), Colour::LightCyan);
    EXPECT_EQ(grid.Background(), Colour::Red);
    EXPECT_EQ(grid.At(1, 1), (Cell{' ', 15, 3})) << "nothing cleared";
  }
}

TEST(WriteLinesAt, WritesEachTextWithOrWithoutALineEnd) {
  Grid grid;
  grid.SetColour(Colour::Black, Colour::Blue);
  WriteLinesAt(grid, {{8, 25, "Quiere"}, {10, 30, "<1> uno"}});
  EXPECT_EQ(grid.TextAt(8, 25, 6), "Quiere");
  EXPECT_EQ(grid.TextAt(10, 30, 7), "<1> uno");
  EXPECT_EQ(grid.At(10, 30), (Cell{'<', 0, 1}));
  // A text ends its line unless told otherwise, which moves the cursor to column 1 of the next
  // row.
  EXPECT_EQ(grid.CursorRow(), 11);
  EXPECT_EQ(grid.CursorColumn(), 1);
  // Without the line end the cursor stays right after the six letters, at 27 + 6 = 33.
  WriteLinesAt(grid, {{15, 27, "Empuje", false}});
  EXPECT_EQ(grid.CursorRow(), 15);
  EXPECT_EQ(grid.CursorColumn(), 33);
}

}  // namespace
}  // namespace lexi

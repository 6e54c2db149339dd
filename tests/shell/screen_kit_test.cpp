#include "shell/screen_kit.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace lexi {
namespace {

using testing::Rig;

TEST(DrawFrame, PaintsPanelFrameAndShadow) {
  Rig rig;
  Grid& grid = rig.program->screen;
  ClearScreen(grid, 15, 3);
  DrawFrame(grid, 6, 18, 15, 62);
  for (int row = 6; row <= 18; ++row)
    for (int column = 15; column <= 62; ++column) {
      EXPECT_EQ(grid.At(row, column).fg, 15);
      EXPECT_EQ(grid.At(row, column).bg, 1) << row << "," << column;
    }
  EXPECT_EQ(grid.At(6, 15).ch, 201);
  EXPECT_EQ(grid.At(6, 62).ch, 187);
  EXPECT_EQ(grid.At(18, 15).ch, 200);
  EXPECT_EQ(grid.At(18, 62).ch, 188);
  EXPECT_EQ(grid.At(6, 30).ch, 205);
  EXPECT_EQ(grid.At(12, 15).ch, 186);
  EXPECT_EQ(grid.At(12, 62).ch, 186);
  EXPECT_EQ(grid.At(12, 30).ch, ' ');
  for (int row = 7; row <= 19; ++row) {
    EXPECT_EQ(grid.At(row, 63).bg, 0);
    EXPECT_EQ(grid.At(row, 64).bg, 0);
  }
  for (int column = 17; column <= 64; ++column) EXPECT_EQ(grid.At(19, column).bg, 0);
  // Outside the panel and its shadow the screen keeps its colours.
  EXPECT_EQ(grid.At(6, 63).bg, 3);
  EXPECT_EQ(grid.At(19, 16).bg, 3);
  EXPECT_EQ(grid.At(20, 30).bg, 3);
  EXPECT_EQ(grid.Foreground(), 15);
  EXPECT_EQ(grid.Background(), 1);
}

TEST(WordBox, EmptyTextLeavesSixBlanksInside) {
  Rig rig;
  Grid& grid = rig.program->screen;
  WordBox(grid, 10, 20, 0);
  EXPECT_EQ(grid.At(9, 20).ch, 201);
  EXPECT_EQ(grid.At(9, 27).ch, 187);
  EXPECT_EQ(grid.At(10, 27).ch, 186);
  EXPECT_EQ(grid.At(11, 27).ch, 188);
  for (int column = 21; column <= 26; ++column) {
    EXPECT_EQ(grid.At(9, column).ch, 205);
    EXPECT_EQ(grid.At(10, column).ch, ' ');
  }
}

TEST(PairBoxes, FiveAndSevenLetters) {
  Rig rig;
  rig.program->shell.CurrentEnglish = "house";
  rig.program->shell.CurrentSpanish = "ventana";
  EXPECT_EQ(PairHalfWidth(*rig.program), 4);
  PairBoxes(*rig.program);
  const Grid& grid = rig.program->screen;
  EXPECT_EQ(rig.Text(8, 35, 5), "house");
  EXPECT_EQ(rig.Text(10, 35, 7), "ventana");
  EXPECT_EQ(grid.At(7, 31).ch, 201);
  EXPECT_EQ(grid.At(7, 43).ch, 187);
  EXPECT_EQ(grid.At(8, 43).ch, 186);
  EXPECT_EQ(grid.At(11, 45).ch, 188);
  EXPECT_EQ(grid.At(10, 45).ch, 186);
  EXPECT_EQ(grid.At(9, 31).ch, 186);
  for (int column = 32; column <= 42; ++column) EXPECT_EQ(grid.At(9, column).ch, ' ');
  EXPECT_EQ(grid.At(9, 43).ch, 200);
  EXPECT_EQ(grid.At(9, 44).ch, 205);
  EXPECT_EQ(grid.At(9, 45).ch, 187);
  EXPECT_EQ(grid.Foreground(), 11);
  EXPECT_EQ(grid.Background(), 1);
}

TEST(PairBoxes, BothTextsEmpty) {
  Rig rig;
  PairBoxes(*rig.program);
  const Grid& grid = rig.program->screen;
  EXPECT_EQ(grid.At(8, 42).ch, 186);
  EXPECT_EQ(grid.At(10, 42).ch, 186);
  EXPECT_EQ(grid.At(9, 35).ch, 186);
  EXPECT_EQ(grid.At(9, 42).ch, 186);
  EXPECT_EQ(grid.At(7, 35).ch, 201);
  EXPECT_EQ(grid.At(11, 35).ch, 200);
}

TEST(PairHalfWidth, RoundsHalvesToEven) {
  Rig rig;
  for (auto [length, half] : {std::pair{5, 2}, {7, 4}, {9, 4}, {11, 6}, {0, 0}, {32, 16}}) {
    rig.program->shell.CurrentEnglish = std::string(static_cast<std::size_t>(length), 'a');
    rig.program->shell.CurrentSpanish = "ab";
    if (length < 2) rig.program->shell.CurrentSpanish.clear();
    EXPECT_EQ(PairHalfWidth(*rig.program), half) << length;
  }
}

TEST(TopWordBox, ErasesTheRightEdgeOfALongerBox) {
  Rig rig;
  Grid& grid = rig.program->screen;
  ClearScreen(grid, 15, 1);
  grid.Locate(8, 60);
  grid.Write("x");
  TopWordBox(grid, 30);
  EXPECT_EQ(grid.At(7, 56).ch, 187);
  TopWordBox(grid, 5);
  EXPECT_EQ(grid.At(7, 31).ch, 187);
  EXPECT_EQ(grid.At(8, 31).ch, 186);
  EXPECT_EQ(grid.At(9, 31).ch, 188);
  for (int column = 32; column <= 64; ++column) EXPECT_EQ(grid.At(7, column).ch, ' ') << column;
  for (int column = 32; column <= 68; ++column) EXPECT_EQ(grid.At(9, column).ch, ' ') << column;
  // Row 8 is not erased: the old right edge and text stay.
  EXPECT_EQ(grid.At(8, 56).ch, 186);
  EXPECT_EQ(grid.At(8, 60).ch, 'x');
}

TEST(LineBox, SingleLineAroundLabel) {
  Rig rig;
  Grid& grid = rig.program->screen;
  LineBox(grid, 12, 28, 10);
  EXPECT_EQ(grid.At(11, 28).ch, 218);
  EXPECT_EQ(grid.At(11, 39).ch, 191);
  EXPECT_EQ(grid.At(13, 28).ch, 192);
  EXPECT_EQ(grid.At(13, 39).ch, 217);
  EXPECT_EQ(grid.At(12, 39).ch, 179);
  EXPECT_EQ(grid.At(11, 29).ch, 196);
  EXPECT_EQ(grid.At(13, 38).ch, 196);
}

TEST(JoinStackedBoxes, UpperLongerOpensTheLowerCorner) {
  Rig rig;
  Grid& grid = rig.program->screen;
  WordBox(grid, 11, 35, 8);
  WordBox(grid, 13, 35, 3);
  JoinStackedBoxes(grid, "abc", "abcdefgh", 13, 35, 11);
  for (int column = 36; column <= 44; ++column) EXPECT_EQ(grid.At(12, column).ch, ' ');
  EXPECT_EQ(grid.At(12, 45).ch, 201);
  EXPECT_EQ(grid.At(12, 46).ch, 205);
  EXPECT_EQ(grid.At(12, 50).ch, 188);
}

}  // namespace
}  // namespace lexi

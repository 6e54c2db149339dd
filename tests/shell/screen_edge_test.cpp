// Frames and boxes made wider than the screen by a long text stop at the
// screen's edge: no cell of another row changes, nothing scrolls.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "support/exam_rig.h"
#include "exam/question_draw.h"
#include "exam/question_screen.h"
#include "shell/screen_kit.h"
#include "support/case_name.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::Rig;

constexpr int kMiB = 1 << 20;

// A screen whose every cell is told apart from a blank and from the boxes.
Grid MarkedGrid() {
  Grid grid;
  grid.SetColour(Colour::LightGrey, Colour::Black);
  for (int row = 1; row <= kRows; ++row) {
    grid.Locate(row, 1);
    for (int column = 1; column <= kColumns; ++column)
      grid.WriteChar(static_cast<std::uint8_t>('a' + (row + column) % 26));
  }
  return grid;
}

struct EdgeCase {
  const char* name;
  std::function<void(Grid&)> draw;
  int firstRow;  // the rows the drawing may change
  int lastRow;
  int edgeRow;  // a row whose column 80 holds `edge` afterwards
  unsigned char edge;
};

const EdgeCase kEdgeCases[] = {
    {"word box of a 1 MiB text", [](Grid& g) { WordBox(g, 8, 20, kMiB); }, 7, 9, 7,
     glyph::kDoubleHorizontal},
    {"word box one cell too wide", [](Grid& g) { WordBox(g, 8, 20, 54); }, 7, 9, 9,
     glyph::kDoubleHorizontal},
    {"top word box of a 1 MiB text", [](Grid& g) { TopWordBox(g, kMiB); }, 7, 9, 9,
     glyph::kDoubleHorizontal},
    {"right word box of 100 characters", [](Grid& g) { RightWordBox(g, 15, 100); }, 14, 16, 14,
     glyph::kDoubleHorizontal},
    {"word box on the last row", [](Grid& g) { WordBox(g, 24, 20, kMiB); }, 23, 25, 25,
     glyph::kDoubleHorizontal},
    {"line box past the edge", [](Grid& g) { LineBox(g, 12, 70, 21); }, 11, 13, 13,
     glyph::kLineHorizontal},
    {"joined boxes of long texts",
     [](Grid& g) { JoinStackedBoxes(g, std::string(200, 'x'), std::string(300, 'y'), 13, 35, 11); },
     12, 12, 12, ' '},
    {"frame past the edge", [](Grid& g) { DrawFrame(g, 5, 10, 60, 95); }, 5, 11, 10,
     glyph::kDoubleHorizontal},
    {"repeat past the edge", [](Grid& g) { RepeatAt(g, 3, 75, 'x', kMiB); }, 3, 3, 3, 'x'},
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class BoxAtTheEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(BoxAtTheEdge, StopsAtColumn80AndLeavesOtherRowsAlone) {
  const EdgeCase& c = GetParam();
  const Grid before = MarkedGrid();
  Grid grid = before;
  c.draw(grid);
  for (int row = 1; row <= kRows; ++row) {
    if (row >= c.firstRow && row <= c.lastRow) continue;
    EXPECT_EQ(grid.RowText(row), before.RowText(row)) << "row " << row;
  }
  EXPECT_EQ(grid.At(c.edgeRow, kColumns).ch, c.edge);
  EXPECT_GE(grid.CursorRow(), c.firstRow);
  EXPECT_LE(grid.CursorRow(), c.lastRow);
}

INSTANTIATE_TEST_SUITE_P(ScreenKit, BoxAtTheEdge, ::testing::ValuesIn(kEdgeCases),
                         testing::CaseName<EdgeCase>);

TEST(RepeatAt, LeavesOutTheCellsLeftOfTheScreen) {
  const Grid before = MarkedGrid();
  Grid grid = before;
  RepeatAt(grid, 3, -5, 'x', 10);
  EXPECT_EQ(grid.TextAt(3, 1, 5), "xxxx" + before.TextAt(3, 5, 1));
  RepeatAt(grid, 26, 1, 'x', 10);  // no such row
  RepeatAt(grid, 0, 1, 'x', 10);
  EXPECT_EQ(grid.RowText(1), before.RowText(1));
  EXPECT_EQ(grid.RowText(25), before.RowText(25));
}

TEST(RepeatAt, AllOnTheScreenWritesEveryCell) {
  Grid grid = MarkedGrid();
  RepeatAt(grid, 5, 71, 'x', 10);
  EXPECT_EQ(grid.TextAt(5, 71, 10), std::string(10, 'x'));
  EXPECT_EQ(grid.CursorColumn(), kColumns);
}

// A pair wider than the screen (a long text loaded from a file) shows the
// part of each text within the screen on its own row; the rows outside the boxes are those
// of a short pair.
TEST(PairBoxes, TextsWiderThanTheScreenStayOnTheirRows) {
  Rig shortPair;
  shortPair.program->shell.CurrentEnglish = "dog";
  shortPair.program->shell.CurrentSpanish = "perro";
  PairBoxes(*shortPair.program);
  Rig longPair;
  longPair.program->shell.CurrentEnglish = std::string(kMiB, 'e');
  longPair.program->shell.CurrentSpanish = std::string(kMiB / 2, 's');
  PairBoxes(*longPair.program);
  const Grid& shown = longPair.program->screen;
  for (int row : {1, 2, 3, 4, 5, 6, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25})
    EXPECT_EQ(shown.RowText(row), shortPair.program->screen.RowText(row)) << "row " << row;
  EXPECT_EQ(shown.RowText(8), std::string(kColumns, 'e'));
  // The shorter text ends where its box does, left of the screen's middle.
  EXPECT_EQ(shown.TextAt(10, 1, 38), std::string(38, 's'));
  EXPECT_EQ(shown.At(10, 42).ch, glyph::kDoubleVertical);
  EXPECT_EQ(shown.RowText(7), std::string(kColumns, static_cast<char>(glyph::kDoubleHorizontal)));
}

// A question as long as the row has room for: its box's right edge falls
// past column 80 and is left out; every other row is as for a short one.
TEST(QuestionScreen, BoxOfAQuestionAsWideAsTheRowStaysInItsRows) {
  auto screenFor = [](const std::string& text) {
    Rig rig;
    Program& p = *rig.program;
    testing::PutTestPairs(p, {{text, text}, {text, text}, {text, text}, {text, text}});
    testing::ChooseMode(p, false, false);
    DrawQuestion(p);
    QuestionScreen(p);
    return p.screen;
  };
  const Grid shortQuestion = screenFor("abc");
  const Grid longQuestion = screenFor(std::string(58, 'q'));
  for (int row = 1; row <= kRows; ++row) {
    if (row >= 7 && row <= 9) continue;
    EXPECT_EQ(longQuestion.RowText(row), shortQuestion.RowText(row)) << "row " << row;
  }
  EXPECT_EQ(longQuestion.TextAt(8, 23, 58), std::string(58, 'q'));
  EXPECT_EQ(longQuestion.At(7, 80).ch, glyph::kDoubleHorizontal);
  EXPECT_EQ(longQuestion.At(9, 80).ch, glyph::kDoubleHorizontal);
}

}  // namespace
}  // namespace lexi

#include "shell/screen_kit.h"

#include <algorithm>

#include "console/files.h"
#include "shell/program.h"

namespace lexi {

void ClearScreen(Grid& grid, int fg, int bg) {
  grid.SetColour(fg, bg);
  grid.Clear();
}

void WriteAt(Grid& grid, int row, int column, std::string_view text) {
  grid.Locate(row, column);
  grid.Write(text);
}

void WriteLineAt(Grid& grid, int row, int column, std::string_view text) {
  grid.Locate(row, column);
  grid.WriteLine(text);
}

void WriteLinesAt(Grid& grid, const std::vector<TextLine>& lines) {
  for (const TextLine& line : lines) {
    if (line.lineEnd) {
      WriteLineAt(grid, line.row, line.column, line.text);
    } else {
      WriteAt(grid, line.row, line.column, line.text);
    }
  }
}

void DrawMenu(Program& p, int screenFg, PanelBounds panel, const std::vector<TextLine>& lines) {
  ClearScreen(p.screen, screenFg, 3);
  DrawFrame(p.screen, panel.top, panel.bottom, panel.left, panel.right);
  UsePanelTextColour(p);
  WriteLinesAt(p.screen, lines);
}

void RepeatAt(Grid& grid, int row, int column, unsigned char ch, int count) {
  grid.Locate(row, column);
  for (int i = 0; i < count; ++i) grid.WriteChar(ch);
}

static void PutAt(Grid& grid, int row, int column, unsigned char ch) {
  grid.Locate(row, column);
  grid.WriteChar(ch);
}

// The horizontal edges of a box: `ch` on row - 1 and row + 1 from column
// `from` to column `to`.
static void BoxEdges(Grid& grid, int row, int from, int to, unsigned char ch) {
  RepeatAt(grid, row - 1, from, ch, to - from + 1);
  RepeatAt(grid, row + 1, from, ch, to - from + 1);
}

// Three characters stacked in one column on rows row - 1, row and row + 1.
static void BoxSide(Grid& grid, int row, int column, unsigned char top, unsigned char middle,
                    unsigned char bottom) {
  PutAt(grid, row - 1, column, top);
  PutAt(grid, row, column, middle);
  PutAt(grid, row + 1, column, bottom);
}

static void DoubleBox(Grid& grid, int row, int left, int right) {
  BoxEdges(grid, row, left + 1, right - 1, glyph::kDoubleHorizontal);
  BoxSide(grid, row, right, glyph::kTopRight, glyph::kDoubleVertical, glyph::kBottomRight);
  BoxSide(grid, row, left, glyph::kTopLeft, glyph::kDoubleVertical, glyph::kBottomLeft);
}

void UsePanelTextColour(Program& p) { p.screen.SetColour(p.shell.ColourFlag == 1 ? 15 : 0, 1); }

void DrawFrame(Grid& grid, int top, int bottom, int left, int right) {
  grid.SetColour(15, 1);
  for (int row = top; row <= bottom; ++row) {
    grid.Locate(row, left);
    grid.WriteBlanks(right - left);
  }
  grid.SetBackground(0);
  for (int row = top + 1; row <= bottom + 1; ++row) {
    PutAt(grid, row, right + 1, ' ');
    PutAt(grid, row, right + 2, ' ');
  }
  grid.Locate(bottom + 1, left + 2);
  grid.WriteBlanks(right - left);
  grid.SetBackground(1);
  RepeatAt(grid, top, left + 1, glyph::kDoubleHorizontal, right - left - 1);
  RepeatAt(grid, bottom, left + 1, glyph::kDoubleHorizontal, right - left - 1);
  for (int row = top + 1; row <= bottom - 1; ++row) {
    PutAt(grid, row, left, glyph::kDoubleVertical);
    PutAt(grid, row, right, glyph::kDoubleVertical);
  }
  PutAt(grid, top, left, glyph::kTopLeft);
  PutAt(grid, top, right, glyph::kTopRight);
  PutAt(grid, bottom, left, glyph::kBottomLeft);
  PutAt(grid, bottom, right, glyph::kBottomRight);
}

void WordBox(Grid& grid, int row, int left, int length) {
  DoubleBox(grid, row, left, left + length + 7);
}

void TopWordBox(Grid& grid, int length) {
  grid.Locate(7, 20);
  grid.WriteBlanks(45);
  grid.Locate(9, 24);
  grid.WriteBlanks(45);
  DoubleBox(grid, 8, 19, length + 26);
}

void RightWordBox(Grid& grid, int row, int length) { DoubleBox(grid, row, 39, length + 46); }

void LineBox(Grid& grid, int row, int left, int width) {
  BoxEdges(grid, row, left + 1, left + width, glyph::kLineHorizontal);
  BoxSide(grid, row, left + width + 1, glyph::kLineTopRight, glyph::kLineVertical,
          glyph::kLineBottomRight);
  BoxSide(grid, row, left, glyph::kLineTopLeft, glyph::kLineVertical, glyph::kLineBottomLeft);
}

void JoinStackedBoxes(Grid& grid, std::string_view lowerText, std::string_view upperText,
                      int lowerRow, int left, int upperRow) {
  (void)lowerRow;  // the shared border row follows from the upper row
  const int sharedRow = upperRow + 1;
  const int upper = static_cast<int>(upperText.size());
  const int lower = static_cast<int>(lowerText.size());
  const int shorter = std::min(upper, lower);
  grid.Locate(sharedRow, left + 1);
  grid.WriteBlanks(shorter + 6);
  unsigned char corner = upper > lower   ? glyph::kTopLeft
                         : upper < lower ? glyph::kBottomLeft
                                         : glyph::kDoubleVertical;
  PutAt(grid, sharedRow, left + shorter + 7, corner);
}

int PairHalfWidth(const Program& p) {
  auto longer = std::max(p.shell.CurrentEnglish.size(), p.shell.CurrentSpanish.size());
  return static_cast<int>(RoundHalfEven(static_cast<double>(longer) / 2.0));
}

void PairBoxes(Program& p) {
  Grid& grid = p.screen;
  ClearScreen(grid, 15, 3);
  DrawFrame(grid, 4, 19, 8, 72);
  const int left = 35 - PairHalfWidth(p);
  const std::string& english = p.shell.CurrentEnglish;
  const std::string& spanish = p.shell.CurrentSpanish;
  UsePanelTextColour(p);
  WriteAt(grid, 8, left + 4, english);
  grid.SetColour(11, 1);
  WordBox(grid, 8, left, static_cast<int>(english.size()));
  UsePanelTextColour(p);
  WriteAt(grid, 10, left + 4, spanish);
  grid.SetColour(11, 1);
  WordBox(grid, 10, left, static_cast<int>(spanish.size()));
  PutAt(grid, 9, left, glyph::kDoubleVertical);
  JoinStackedBoxes(grid, spanish, english, 10, left, 8);
}

}  // namespace lexi

/*
 * Draws the menus, panels and word boxes on the character grid, with rows and columns counted from
 * 1. The frame and box routines are built on RepeatAt and PutAt, which drop cells outside the
 * screen, so a box may run over an edge; WriteAt and WriteLineAt do no such clipping themselves.
 * Colour is state kept in the grid: boxes take whatever is set, while DrawFrame sets its own.
 * Callers therefore clear, draw the frame, choose the text colour and then write.
 */
#include "shell/screen_kit.h"

#include <algorithm>

#include "files/files.h"
#include "shell/program.h"

namespace lexi {

void ClearScreen(Grid& grid, Colour fg, Colour bg) {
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

void WriteLineWithinRowAt(Grid& grid, int row, int column, std::string_view text) {
  grid.Locate(row, column);
  grid.WriteLineWithinRow(text);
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

void DrawMenu(Program& p, Colour screenFg, PanelBounds panel, const std::vector<TextLine>& lines) {
  ClearScreen(p.screen, screenFg, Colour::Cyan);
  DrawFrame(p.screen, panel.top, panel.bottom, panel.left, panel.right);
  UsePanelTextColour(p);
  WriteLinesAt(p.screen, lines);
}

static bool OnScreen(int row, int column) {
  return row >= 1 && row <= kRows && column >= 1 && column <= kColumns;
}

// The part of a run of `count` cells from `column` that lies on the screen:
// its first column and its length (0 when none does).
struct VisibleRun {
  int column;
  int count;
};
static VisibleRun VisiblePart(int row, int column, long long count) {
  if (row < 1 || row > kRows || count <= 0) return {1, 0};
  const long long first = std::max<long long>(column, 1);
  // Summed in long long, so a large count cannot overflow an int. Column -2 with 5 cells covers -2
  // to 2, of which columns 1 and 2 remain: {1, 2}.
  const long long last = std::min<long long>(column + count - 1, kColumns);
  if (last < first) return {1, 0};
  return {static_cast<int>(first), static_cast<int>(last - first + 1)};
}

void RepeatAt(Grid& grid, int row, int column, unsigned char ch, int count) {
  const VisibleRun run = VisiblePart(row, column, count);
  if (run.count == 0) return;
  grid.Locate(row, run.column);
  for (int i = 0; i < run.count; ++i) grid.WriteChar(ch);
}

static void PutAt(Grid& grid, int row, int column, unsigned char ch) {
  if (!OnScreen(row, column)) return;
  grid.Locate(row, column);
  grid.WriteChar(ch);
}

void WriteWithinRow(Grid& grid, int row, int column, std::string_view text) {
  const VisibleRun run = VisiblePart(row, column, static_cast<long long>(text.size()));
  if (run.count == 0) return;
  grid.Locate(row, run.column);
  // Skips what lies left of column 1: a text starting at column -2 is cut from index 3, the
  // character that belongs in column 1.
  grid.Write(text.substr(static_cast<std::size_t>(run.column - column),
                         static_cast<std::size_t>(run.count)));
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

// Writes border cells only, so text already standing between the sides stays.
static void DoubleBox(Grid& grid, int row, int left, int right) {
  BoxEdges(grid, row, left + 1, right - 1, glyph::kDoubleHorizontal);
  BoxSide(grid, row, right, glyph::kTopRight, glyph::kDoubleVertical, glyph::kBottomRight);
  BoxSide(grid, row, left, glyph::kTopLeft, glyph::kDoubleVertical, glyph::kBottomLeft);
}

void UsePanelTextColour(Program& p) {
  p.screen.SetColour(p.shell.ColourFlag ? Colour::White : Colour::Black, Colour::Blue);
}

void DrawFrame(Grid& grid, int top, int bottom, int left, int right) {
  grid.SetColour(Colour::White, Colour::Blue);
  // Fills up to right - 1 only; the border drawn below covers column `right`.
  for (int row = top; row <= bottom; ++row) RepeatAt(grid, row, left, ' ', right - left);
  grid.SetBackground(Colour::Black);
  // The shadow: for bounds 4, 19, 8, 72 it takes columns 73 and 74 on rows 5 to 20, then row 20
  // from column 10.
  for (int row = top + 1; row <= bottom + 1; ++row) {
    PutAt(grid, row, right + 1, ' ');
    PutAt(grid, row, right + 2, ' ');
  }
  RepeatAt(grid, bottom + 1, left + 2, ' ', right - left);
  grid.SetBackground(Colour::Blue);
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

// `length` is that of a text starting at left + 4, which leaves three blanks on both sides: with
// left 30 and length 5 the text takes columns 34 to 38 and the right side stands at 42.
void WordBox(Grid& grid, int row, int left, int length) {
  DoubleBox(grid, row, left, left + length + 7);
}

void TopWordBox(Grid& grid, int length) {
  // Blanked first, so within these columns a longer box drawn before leaves no edge beyond a
  // shorter one.
  RepeatAt(grid, 7, 20, ' ', 45);
  RepeatAt(grid, 9, 24, ' ', 45);
  DoubleBox(grid, 8, 19, length + 26);
}

void RightWordBox(Grid& grid, int row, int length) { DoubleBox(grid, row, 39, length + 46); }

void LineBox(Grid& grid, int row, int left, int width) {
  BoxEdges(grid, row, left + 1, left + width, glyph::kLineHorizontal);
  BoxSide(grid, row, left + width + 1, glyph::kLineTopRight, glyph::kLineVertical,
          glyph::kLineBottomRight);
  BoxSide(grid, row, left, glyph::kLineTopLeft, glyph::kLineVertical, glyph::kLineBottomLeft);
}

// Opens the border between two boxes with the same left column, once both are drawn. Only the
// stretch along the shorter box is blanked: texts of 4 above and 9 below at left 30 clear columns
// 31 to 40 and put the corner at 41.
void JoinStackedBoxes(Grid& grid, std::string_view lowerText, std::string_view upperText,
                      int lowerRow, int left, int upperRow) {
  (void)lowerRow;  // the shared border row follows from the upper row
  const int sharedRow = upperRow + 1;
  const int upper = static_cast<int>(upperText.size());
  const int lower = static_cast<int>(lowerText.size());
  const int shorter = std::min(upper, lower);
  RepeatAt(grid, sharedRow, left + 1, ' ', shorter + 6);
  // The corner ties the shorter box's right side to the edge that remains: it opens downwards when
  // the lower box is the narrower, upwards when the upper one is.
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
  ClearScreen(grid, Colour::White, Colour::Cyan);
  DrawFrame(grid, 4, 19, 8, 72);
  // The longer text sets one left column for both boxes: 12 characters give 35 - 6 = 29. At 70
  // characters it is 0, and the left sides are clipped.
  const int left = 35 - PairHalfWidth(p);
  const std::string& english = p.shell.CurrentEnglish;
  const std::string& spanish = p.shell.CurrentSpanish;
  UsePanelTextColour(p);
  WriteWithinRow(grid, 8, left + 4, english);
  grid.SetColour(Colour::LightCyan, Colour::Blue);
  WordBox(grid, 8, left, static_cast<int>(english.size()));
  UsePanelTextColour(p);
  WriteWithinRow(grid, 10, left + 4, spanish);
  grid.SetColour(Colour::LightCyan, Colour::Blue);
  WordBox(grid, 10, left, static_cast<int>(spanish.size()));
  // The lower box's top edge has just overwritten the upper one's bottom edge on row 9, so its
  // left corner is turned back into a plain side.
  PutAt(grid, 9, left, glyph::kDoubleVertical);
  JoinStackedBoxes(grid, spanish, english, 10, left, 8);
}

}  // namespace lexi

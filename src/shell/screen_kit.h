#pragma once
// The drawing routines every screen is built from: a framed panel with a
// shadow, word boxes, label boxes, and the current pair in two joined boxes.
// They only draw; only PairBoxes clears the screen. Frames and boxes stop at
// the screen's edge: the part of a box that a long text makes wider than
// the screen is left out, never wrapped into the rows below.

#include <string>
#include <string_view>
#include <vector>

#include "console/grid.h"

namespace lexi {

class Program;

// CP437 characters of the frames and boxes.
namespace glyph {
inline constexpr unsigned char kTopLeft = 201, kTopRight = 187, kBottomLeft = 200,
                               kBottomRight = 188, kDoubleHorizontal = 205, kDoubleVertical = 186,
                               kDoubleTeeRight = 204, kDoubleTeeLeft = 185;
inline constexpr unsigned char kLineTopLeft = 218, kLineTopRight = 191, kLineBottomLeft = 192,
                               kLineBottomRight = 217, kLineHorizontal = 196, kLineVertical = 179;
}  // namespace glyph

// Sets the colours, then clears the screen (cursor to 1,1).
void ClearScreen(Grid& grid, Colour fg, Colour bg);
// Puts the cursor at row, column and writes the text, with or without a line
// end.
void WriteAt(Grid& grid, int row, int column, std::string_view text);
void WriteLineAt(Grid& grid, int row, int column, std::string_view text);
// The same for a text read from a list, which may be of any length: what
// would fall off the screen on either side is left out, so that a text wider
// than the screen cannot run on into the next rows.
void WriteWithinRow(Grid& grid, int row, int column, std::string_view text);
void WriteLineWithinRowAt(Grid& grid, int row, int column, std::string_view text);
// One text of a screen (CP437) at its row and column; a line end follows it
// unless `lineEnd` is false.
struct TextLine {
  int row;
  int column;
  std::string text;
  bool lineEnd = true;
};
// Writes the texts in order, each as WriteLineAt or WriteAt does: the menus'
// and panels' fixed lines.
void WriteLinesAt(Grid& grid, const std::vector<TextLine>& lines);

// The rows and columns of a framed panel.
struct PanelBounds {
  int top;
  int bottom;
  int left;
  int right;
};
// A menu screen: the screen cleared to foreground `screenFg` on cyan,
// one framed panel, and its lines in PanelTextColour.
void DrawMenu(Program& p, Colour screenFg, PanelBounds panel, const std::vector<TextLine>& lines);
// Writes one character `count` times from row, column; the cells past the
// screen's edge are left out.
void RepeatAt(Grid& grid, int row, int column, unsigned char ch, int count);

// Panel texts: white on blue on a colour display, black on blue on a
// monochrome one.
void UsePanelTextColour(Program& p);

// A panel in white on blue with a double-line frame and a black shadow two columns
// wide on the right and one row high below. Leaves white on blue in force.
void DrawFrame(Grid& grid, int top, int bottom, int left, int right);
// A double-line box around a text of `length` written at (row, left + 4).
void WordBox(Grid& grid, int row, int left, int length);
// The word box at rows 7-9, column 19, after erasing a longer earlier one.
void TopWordBox(Grid& grid, int length);
// A word box starting at column 39 (nothing erased first).
void RightWordBox(Grid& grid, int row, int length);
// A single-line box of inner width `width` (10, 15 or 21).
void LineBox(Grid& grid, int row, int left, int width);
// Joins two word boxes stacked with the same left column into one outline.
void JoinStackedBoxes(Grid& grid, std::string_view lowerText, std::string_view upperText,
                      int lowerRow, int left, int upperRow);
// Half the longer length of CurrentEnglish and CurrentSpanish, halves to even.
int PairHalfWidth(const Program& p);
// The whole screen showing the current pair in two joined boxes; leaves 11 on
// 1 in force. A text wider than the screen shows the part within it.
void PairBoxes(Program& p);

}  // namespace lexi

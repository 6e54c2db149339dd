#pragma once
// The program's only screen: 80 x 25 cells of CP437 bytes with text-mode
// colours and a cursor. Screens write to it; the terminal backend mirrors it
// to the real terminal when the program waits for a key.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/colour.h"

namespace lexi {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

// A character and its colours, each kept as the colour's number (ColourCode):
// foregrounds 0-15, backgrounds 0-7.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = ColourCode(Colour::LightGrey);
  std::uint8_t bg = ColourCode(Colour::Black);
  Colour Foreground() const { return static_cast<Colour>(fg); }
  Colour Background() const { return static_cast<Colour>(bg); }
  bool operator==(const Cell&) const = default;
};

class Grid {
 public:
  Grid();

  // Colours in force for everything written next.
  // A bright background shows as its dark version.
  void SetColour(Colour fg, Colour bg);
  void SetForeground(Colour fg);
  void SetBackground(Colour bg);
  Colour Foreground() const { return fg_; }
  Colour Background() const { return bg_; }

  // Blanks every cell in the colours in force and puts the cursor at 1,1.
  void Clear();

  // Rows and columns count from 1.
  void Locate(int row, int column);
  void Locate(int row, int column, bool visible);
  void ShowCursor(bool visible) { cursorVisible_ = visible; }
  bool CursorVisible() const { return cursorVisible_; }
  int CursorRow() const { return row_; }
  // A text that ended in column 80 leaves the cursor there; the wrap to the
  // next row happens with the next character or line end.
  int CursorColumn() const { return column_ > kColumns ? kColumns : column_; }

  // Writes at the cursor and advances it; past column 80 the text goes on at
  // column 1 of the next row; a wrap or line end on the last row scrolls.
  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});
  // Writes no further than column 80 of the cursor's row, then a line end:
  // a text longer than the row has room for is cut at the screen's edge
  // instead of running on into the next row.
  void WriteLineWithinRow(std::string_view text);
  void WriteBlanks(int count);
  void WriteChar(std::uint8_t ch);
  void LineEnd();
  // A number inside a line: blank or minus sign, the digits, one blank.
  void WriteNumber(long value);

  // Reading back.
  const Cell& At(int row, int column) const;
  Cell& At(int row, int column);
  // The characters of `length` cells from row, column (as CP437 bytes).
  std::string TextAt(int row, int column, int length) const;
  std::string RowText(int row) const;

  bool operator==(const Grid&) const = default;

 private:
  void ScrollUp();

  std::array<Cell, kRows * kColumns> cells_{};
  Colour fg_ = Colour::LightGrey;
  Colour bg_ = Colour::Black;
  int row_ = 1;
  int column_ = 1;  // kColumns + 1 while a wrap is pending
  bool cursorVisible_ = true;
};

// A number as text: leading blank or minus sign, then the digits (" 12", "-3").
std::string NumberText(long value);
// A number as written inside a line (" 12 ", "-3 ").
std::string NumberField(long value);

}  // namespace lexi

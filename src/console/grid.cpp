/*
 * Text lands in a fixed array of cells through WriteChar, which the longer write methods reach
 * directly or through Write. Each character takes the colours in force at that moment, so a later
 * colour change leaves written cells alone. The cursor may rest one past the last column, and the
 * next character or LineEnd settles that pending wrap.
 */
#include "console/grid.h"

#include <algorithm>

namespace lexi {

Grid::Grid() { Clear(); }

void Grid::SetColour(Colour fg, Colour bg) {
  SetForeground(fg);
  SetBackground(bg);
}

void Grid::SetForeground(Colour fg) { fg_ = static_cast<Colour>(ColourCode(fg) & 15); }

// Keeping three bits drops the brightness bit: 12 becomes 4.
void Grid::SetBackground(Colour bg) { bg_ = static_cast<Colour>(ColourCode(bg) & 7); }

void Grid::Clear() {
  Cell blank{' ', ColourCode(fg_), ColourCode(bg_)};
  cells_.fill(blank);
  row_ = 1;
  column_ = 1;
}

void Grid::Locate(int row, int column) {
  // Clamping also cancels a pending wrap, since column_ can no longer be kColumns + 1.
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
}

void Grid::Locate(int row, int column, bool visible) {
  Locate(row, column);
  cursorVisible_ = visible;
}

void Grid::ScrollUp() {
  // The destination starts before the source, so a forward copy is right for the overlap.
  std::copy(cells_.begin() + kColumns, cells_.end(), cells_.begin());
  Cell blank{' ', ColourCode(fg_), ColourCode(bg_)};
  std::fill(cells_.end() - kColumns, cells_.end(), blank);
}

void Grid::LineEnd() {
  // This also clears a pending wrap, so a text ending in column 80 followed by a line end moves
  // down one row, not two.
  column_ = 1;
  if (row_ == kRows) {
    ScrollUp();
  } else {
    ++row_;
  }
}

void Grid::WriteChar(std::uint8_t ch) {
  // Wrapping before the write, not after it, lets the bottom right cell be filled without
  // scrolling the screen.
  if (column_ > kColumns) LineEnd();
  Cell& cell = At(row_, column_);
  cell = Cell{ch, ColourCode(fg_), ColourCode(bg_)};
  ++column_;
}

void Grid::Write(std::string_view text) {
  for (char c : text) WriteChar(static_cast<std::uint8_t>(c));
}

void Grid::WriteLine(std::string_view text) {
  Write(text);
  LineEnd();
}

void Grid::WriteLineWithinRow(std::string_view text) {
  // From column 75 there is room for 80 - 75 + 1 = 6 characters.
  const std::size_t room = static_cast<std::size_t>(kColumns - CursorColumn() + 1);
  Write(text.substr(0, std::min(room, text.size())));
  LineEnd();
}

void Grid::WriteBlanks(int count) {
  for (int i = 0; i < count; ++i) WriteChar(' ');
}

void Grid::WriteNumber(long value) { Write(NumberField(value)); }

const Cell& Grid::At(int row, int column) const {
  return cells_[static_cast<std::size_t>((std::clamp(row, 1, kRows) - 1) * kColumns +
                                         (std::clamp(column, 1, kColumns) - 1))];
}

Cell& Grid::At(int row, int column) {
  // Row 2, column 3 is index 1 * 80 + 2 = 82; positions outside the screen give the nearest edge
  // cell.
  return cells_[static_cast<std::size_t>((std::clamp(row, 1, kRows) - 1) * kColumns +
                                         (std::clamp(column, 1, kColumns) - 1))];
}

std::string Grid::TextAt(int row, int column, int length) const {
  std::string text;
  // Stops at the row's edge, so 10 cells from column 78 give 3 characters.
  for (int c = column; c < column + length && c <= kColumns; ++c)
    text.push_back(static_cast<char>(At(row, c).ch));
  return text;
}

std::string Grid::RowText(int row) const { return TextAt(row, 1, kColumns); }

std::string NumberText(long value) {
  // to_string gives the minus sign itself (and copes with the most negative
  // value, whose negation would overflow).
  std::string digits = std::to_string(value);
  return value < 0 ? digits : " " + digits;
}

std::string NumberField(long value) { return NumberText(value) + " "; }

}  // namespace lexi

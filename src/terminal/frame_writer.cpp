#include "terminal/frame_writer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "terminal/terminal_rows.h"

namespace lexi {
namespace {

// The margin around a centred grid: blanks, black.
constexpr Cell kMarginCell{' ', 7, 0};

}  // namespace

FrameWriter::FrameWriter(OutputCodes codes, GlyphBytesTable glyphs)
    : codes_(std::move(codes)), glyphs_(std::move(glyphs)) {}

std::string FrameWriter::Start() const {
  return codes_.enterScreen + codes_.keypadNumeric + codes_.enableLineDrawing;
}

std::string FrameWriter::Finish(int rows) const {
  std::string out = codes_.attributesOff;
  if (lineDrawing_.value_or(true)) out += codes_.lineDrawingOff;
  if (codes_.leaveScreen.empty()) {
    out += codes_.clear;
    if (codes_.moveTo) out += codes_.moveTo(std::max(rows, 1) - 1, 0);
  }
  return out + codes_.cursorShow + codes_.leaveScreen;
}

void FrameWriter::Forget() {
  shownValid_ = false;
  noticeShown_ = false;
  cursorKnown_ = false;
}

FrameWriter::Look FrameWriter::LookOf(const Cell& cell) const {
  const CellStyle style = StyleOf(cell.fg, cell.bg, codes_.depth);
  Look look;
  look.bold = style.bold;
  look.reverse = style.reverse;
  if (codes_.depth != ColourDepth::kNone) {
    const PairColours colours = ColoursOfPair(style.pair, codes_.depth);
    look.foreground = colours.foreground;
    look.background = colours.background;
  }
  return look;
}

const GlyphBytes& FrameWriter::GlyphOf(const Cell& cell) const {
  static const GlyphBytes kBlank;
  return StyleOf(cell.fg, cell.bg, codes_.depth).hidden ? kBlank : glyphs_[cell.ch];
}

void FrameWriter::Begin() {
  out_.clear();
  if (started_) return;
  out_ = Start();
  started_ = true;
}

// Turning an attribute off, or a colour back to the terminal's default,
// takes the reset: everything else is set on top of what is in force.
void FrameWriter::SetLook(const Look& look) {
  if (look_ && *look_ == look) return;
  const bool reset = !look_ || (look_->bold && !look.bold) || (look_->reverse && !look.reverse) ||
                     (look.foreground < 0 && look_->foreground >= 0) ||
                     (look.background < 0 && look_->background >= 0);
  if (reset) {
    out_ += codes_.attributesOff;
    look_ = Look{};
    // Most resets also leave the line-drawing set; where it is not said, it
    // is set again when next needed.
    if (codes_.attributesOff.find(codes_.lineDrawingOff) != std::string::npos &&
        !codes_.lineDrawingOff.empty())
      lineDrawing_ = false;
    else
      lineDrawing_.reset();
  }
  if (look.bold && !look_->bold) out_ += codes_.bold;
  if (look.reverse && !look_->reverse) out_ += codes_.reverse;
  if (look.foreground >= 0 && look.foreground != look_->foreground)
    out_ += codes_.foreground[look.foreground];
  if (look.background >= 0 && look.background != look_->background)
    out_ += codes_.background[look.background];
  look_ = look;
}

void FrameWriter::SetLineDrawing(bool on) {
  if (lineDrawing_ == on) return;
  out_ += on ? codes_.lineDrawingOn : codes_.lineDrawingOff;
  lineDrawing_ = on;
}

void FrameWriter::MoveTo(int row, int column) {
  if (cursorKnown_ && cursorRow_ == row && cursorColumn_ == column) return;
  out_ += codes_.moveTo(row, column);
  cursorKnown_ = true;
  cursorRow_ = row;
  cursorColumn_ = column;
}

void FrameWriter::ShowCursor(bool shown) {
  if (cursorShown_ == shown) return;
  out_ += shown ? codes_.cursorShow : codes_.cursorHide;
  cursorShown_ = shown;
}

void FrameWriter::PutGlyph(const GlyphBytes& glyph, int columns) {
  SetLineDrawing(glyph.lineDrawing);
  out_ += glyph.bytes;
  // Past the last column the terminal's cursor waits to wrap: where it is
  // then differs between terminals, so it is placed afresh.
  if (++cursorColumn_ >= columns) cursorKnown_ = false;
}

void FrameWriter::PutCell(int row, int column, const Cell& cell, int rows, int columns) {
  if (codes_.lastCellScrolls && row == rows - 1 && column == columns - 1) return;
  SetLook(LookOf(cell));
  MoveTo(row, column);
  PutGlyph(GlyphOf(cell), columns);
}

// Blanks in the margin's look from a place to the end of the row.
void FrameWriter::PutMarginBlanks(int row, int column, int count, int rows, int columns) {
  for (int c = column; c < column + count; ++c) PutCell(row, c, kMarginCell, rows, columns);
}

// Clears the screen to black. A terminal that does not clear in the colour
// set (no bce) gets the margin written as blanks.
void FrameWriter::EraseTerminal(const Layout& layout) {
  SetLook(LookOf(kMarginCell));
  out_ += codes_.clear;
  cursorKnown_ = true;
  cursorRow_ = 0;
  cursorColumn_ = 0;
  if (codes_.backgroundErase || codes_.depth == ColourDepth::kNone) return;
  const int gridRows = std::min(kRows, layout.rows);
  for (int row = 0; row < layout.rows; ++row) {
    const bool gridRow = row >= layout.top && row < layout.top + gridRows;
    if (!gridRow) {
      PutMarginBlanks(row, 0, layout.columns, layout.rows, layout.columns);
      continue;
    }
    PutMarginBlanks(row, 0, layout.left, layout.rows, layout.columns);
    const int right = layout.left + kColumns;
    PutMarginBlanks(row, right, layout.columns - right, layout.rows, layout.columns);
  }
}

// The cursor where the grid has it, or hidden. With the cursor shown, the
// colours of the text written next are set in advance, so that a typed
// character's echo is the character itself.
void FrameWriter::PlaceCursor(const Grid& grid, const Layout& layout) {
  const int row = grid.CursorRow() - layout.hidden;
  if (!grid.CursorVisible() || row < 1) return ShowCursor(false);
  SetLook(LookOf(Cell{' ', static_cast<std::uint8_t>(grid.Foreground()),
                      static_cast<std::uint8_t>(grid.Background())}));
  MoveTo(layout.top + row - 1, layout.left + grid.CursorColumn() - 1);
  ShowCursor(true);
}

FrameWriter::Layout FrameWriter::LayoutFor(const Grid& grid, int rows, int columns) {
  Layout layout;
  layout.rows = rows;
  layout.columns = columns;
  layout.hidden = HiddenTopRows(grid, rows);
  layout.top = rows > kRows ? (rows - kRows) / 2 : 0;
  layout.left = columns > kColumns ? (columns - kColumns) / 2 : 0;
  return layout;
}

std::string FrameWriter::Frame(const Grid& grid, int rows, int columns) {
  Begin();
  const Layout layout = LayoutFor(grid, rows, columns);
  const bool whole = !shownValid_ || !(layout == layout_);
  if (whole) EraseTerminal(layout);
  for (int row = 1 + layout.hidden; row <= std::min(kRows, rows + layout.hidden); ++row)
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = grid.At(row, column);
      if (whole || !(cell == shown_.At(row, column)))
        PutCell(layout.top + row - layout.hidden - 1, layout.left + column - 1, cell, rows,
                columns);
    }
  shown_ = grid;
  shownValid_ = true;
  noticeShown_ = false;
  layout_ = layout;
  PlaceCursor(grid, layout);
  return std::move(out_);
}

std::string FrameWriter::SizeNotice(int rows, int columns) {
  Begin();
  if (noticeShown_ && noticeRows_ == rows && noticeColumns_ == columns) return std::move(out_);
  SetLook(Look{});
  out_ += codes_.clear;
  char notice[96];
  const int length = std::snprintf(notice, sizeof notice,
                                   "Agrande la pantalla a %d x %d (ahora %d x %d)", kColumns,
                                   kRows, columns, rows);
  out_.append(notice, static_cast<std::size_t>(std::clamp(length, 0, std::max(columns - 1, 0))));
  cursorKnown_ = false;
  ShowCursor(false);
  shownValid_ = false;
  noticeShown_ = true;
  noticeRows_ = rows;
  noticeColumns_ = columns;
  return std::move(out_);
}

}  // namespace lexi

#include "terminal/frame_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "terminal/attribute_controls.h"
#include "terminal/terminal_rows.h"

namespace lexi {
namespace {

// The margin around a centred grid: blanks, black.
constexpr Cell kMarginCell{' ', 7, 0};

bool IsBlank(const GlyphBytes& glyph) { return glyph.bytes == " " && !glyph.lineDrawing; }

// The shortest of the strings offered (the first of equal length); empty
// strings are moves the terminal cannot make.
std::string Shortest(std::initializer_list<std::string> options) {
  const std::string* best = nullptr;
  for (const std::string& option : options)
    if (!option.empty() && (best == nullptr || option.size() < best->size())) best = &option;
  return best ? *best : std::string();
}

}  // namespace

FrameWriter::FrameWriter(OutputCodes codes, GlyphBytesTable glyphs)
    : codes_(std::move(codes)), glyphs_(std::move(glyphs)) {}

std::string FrameWriter::Start() const {
  return codes_.enterScreen + codes_.keypadNumeric + codes_.enableLineDrawing;
}

std::string FrameWriter::TakeOver() {
  state_.started = true;
  return Start();
}

std::string FrameWriter::Finish(int rows) const {
  std::string out = codes_.attributesOff;
  if (state_.lineDrawing.value_or(true)) out += codes_.lineDrawingOff;
  if (codes_.leaveScreen.empty()) {
    out += codes_.clear;
    if (codes_.moveTo) out += codes_.moveTo(std::max(rows, 1) - 1, 0);
  }
  return out + codes_.cursorShow + codes_.leaveScreen;
}

void FrameWriter::Forget() {
  state_.shownValid = false;
  state_.noticeShown = false;
  state_.cursorKnown = false;
}

void FrameWriter::Reset() { *this = FrameWriter(std::move(codes_), std::move(glyphs_)); }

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

// Two cells look alike: the same glyph in the same look, or blanks on the
// same background (the foreground of a blank shows nowhere).
bool FrameWriter::SameOnScreen(const Cell& a, const Cell& b) const {
  if (a == b) return true;
  const GlyphBytes& glyph = GlyphOf(a);
  const GlyphBytes& other = GlyphOf(b);
  if (glyph.bytes != other.bytes || glyph.lineDrawing != other.lineDrawing) return false;
  const Look look = LookOf(a);
  const Look otherLook = LookOf(b);
  if (look == otherLook) return true;
  return IsBlank(glyph) && !look.reverse && !otherLook.reverse &&
         look.background == otherLook.background;
}

// Erasing cells in this look shows what the cells should show: the
// terminal erases in the background set (or the look keeps the terminal's
// own background), and reverse video is not in force.
bool FrameWriter::Erasable(const Look& look) const {
  return !look.reverse && (codes_.backgroundErase || look.background < 0);
}

// The cell shows what the last clear left there.
bool FrameWriter::ShowsAsCleared(const Cell& cell) const {
  if (!IsBlank(GlyphOf(cell))) return false;
  const Look look = LookOf(cell);
  return !look.reverse && look.background == state_.clearedBackground;
}

void FrameWriter::Begin() {
  out_.clear();
  if (state_.started) return;
  out_ = Start();
  state_.started = true;
}

// Turning an attribute off, or a colour back to the terminal's default,
// takes the reset: everything else is set on top of what is in force. The
// controls needed go out as one where the terminal's strings allow it.
void FrameWriter::SetLook(const Look& look) {
  std::optional<Look>& current = state_.look;
  if (current && *current == look) return;
  const bool reset = !current || (current->bold && !look.bold) ||
                     (current->reverse && !look.reverse) ||
                     (look.foreground < 0 && current->foreground >= 0) ||
                     (look.background < 0 && current->background >= 0);
  std::vector<std::string_view> controls;
  if (reset) {
    controls.push_back(codes_.attributesOff);
    current = Look{};
    // Most resets also leave the line-drawing set; where it is not said, it
    // is set again when next needed.
    if (codes_.attributesOff.find(codes_.lineDrawingOff) != std::string::npos &&
        !codes_.lineDrawingOff.empty())
      state_.lineDrawing = false;
    else
      state_.lineDrawing.reset();
  }
  if (look.bold && !current->bold) controls.push_back(codes_.bold);
  if (look.reverse && !current->reverse) controls.push_back(codes_.reverse);
  if (look.foreground >= 0 && look.foreground != current->foreground)
    controls.push_back(codes_.foreground[look.foreground]);
  if (look.background >= 0 && look.background != current->background)
    controls.push_back(codes_.background[look.background]);
  out_ += JoinAttributeControls(controls);
  current = look;
}

void FrameWriter::SetLineDrawing(bool on) {
  if (state_.lineDrawing == on) return;
  out_ += on ? codes_.lineDrawingOn : codes_.lineDrawingOff;
  state_.lineDrawing = on;
}

// The shortest control that takes the cursor there from where it is.
std::string FrameWriter::MoveCode(int row, int column) const {
  std::string address = codes_.moveTo(row, column);
  if (!state_.cursorKnown || state_.cursorRow != row) return address;
  const int distance = column - state_.cursorColumn;
  std::string relative;
  if (distance > 0 && codes_.moveRight) relative = codes_.moveRight(distance);
  if (distance < 0 && codes_.moveLeft) relative = codes_.moveLeft(-distance);
  return Shortest({std::move(address), std::move(relative),
                   codes_.moveToColumn ? codes_.moveToColumn(column) : std::string()});
}

void FrameWriter::MoveTo(int row, int column) {
  if (state_.cursorKnown && state_.cursorRow == row && state_.cursorColumn == column) return;
  out_ += MoveCode(row, column);
  state_.cursorKnown = true;
  state_.cursorRow = row;
  state_.cursorColumn = column;
}

void FrameWriter::ShowCursor(bool shown) {
  if (state_.cursorShown == shown) return;
  out_ += shown ? codes_.cursorShow : codes_.cursorHide;
  state_.cursorShown = shown;
}

// `count` like cells from a place on: written out, the first written and
// repeated, or (blanks) erased, whichever is shortest.
void FrameWriter::PutRun(int row, int column, const Cell& cell, int count, int columns) {
  const Look look = LookOf(cell);
  const GlyphBytes& glyph = GlyphOf(cell);
  SetLook(look);
  MoveTo(row, column);
  std::string written;
  for (int i = 0; i < count; ++i) written += glyph.bytes;
  if (codes_.repeatLast && count > 1) {
    std::string repeated = glyph.bytes + codes_.repeatLast(count);
    if (repeated.size() < written.size()) written = std::move(repeated);
  }
  if (codes_.eraseCharacters && IsBlank(glyph) && Erasable(look)) {
    std::string erased = codes_.eraseCharacters(count);
    // The cursor stays: the next cell of the row takes a move.
    const std::string onward =
        column + count < columns ? MoveCode(row, column + count) : std::string();
    if (!erased.empty() && erased.size() + onward.size() < written.size()) {
      out_ += erased;
      return;
    }
  }
  SetLineDrawing(glyph.lineDrawing);
  out_ += written;
  // Past the last column the terminal's cursor waits to wrap: where it is
  // then differs between terminals, so it is placed afresh.
  state_.cursorColumn += count;
  if (state_.cursorColumn >= columns) state_.cursorKnown = false;
}

// Blanks in the margin's look from a place to the end of the row.
void FrameWriter::PutMarginBlanks(int row, int column, int count, int rows, int columns) {
  if (codes_.lastCellScrolls && row == rows - 1 && column + count == columns) --count;
  if (count > 0) PutRun(row, column, kMarginCell, count, columns);
}

// The background most blanks of the grid's shown rows have: clearing in it
// leaves those blanks drawn.
int FrameWriter::MostCommonBlankBackground(const Grid& grid, const Layout& layout) const {
  std::array<int, 16> counts{};
  const int last = std::min(kRows, layout.rows + layout.hidden);
  for (int row = 1 + layout.hidden; row <= last; ++row)
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = grid.At(row, column);
      const Look look = LookOf(cell);
      if (IsBlank(GlyphOf(cell)) && !look.reverse && look.background >= 0)
        ++counts[static_cast<std::size_t>(look.background)];
    }
  const auto most = std::max_element(counts.begin(), counts.end());
  if (*most == 0) return LookOf(kMarginCell).background;
  return static_cast<int>(most - counts.begin());
}

// Clears the screen. Where the terminal clears in the colour set, it is
// set first: black when a margin shows, else the background of most of the
// grid's blanks. Without that the clear leaves the terminal's own colours,
// and a margin is written as black blanks.
void FrameWriter::EraseTerminal(const Grid& grid, const Layout& layout) {
  const bool margin = layout.columns > kColumns || layout.rows > kRows;
  // What is in force stays, but reverse video, which some terminals would
  // erase in.
  Look clearing = state_.look.value_or(Look{});
  clearing.reverse = false;
  if (codes_.backgroundErase && codes_.depth != ColourDepth::kNone)
    clearing.background =
        margin ? LookOf(kMarginCell).background : MostCommonBlankBackground(grid, layout);
  // Without the clear in the colour set (and with colours), what is in
  // force does not matter.
  if (codes_.backgroundErase || codes_.depth == ColourDepth::kNone) SetLook(clearing);
  state_.clearedBackground = codes_.backgroundErase ? clearing.background : -1;
  out_ += codes_.clear;
  state_.cursorKnown = true;
  state_.cursorRow = 0;
  state_.cursorColumn = 0;
  if (state_.clearedBackground >= 0 || codes_.depth == ColourDepth::kNone) return;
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

// The cells between the cursor and `column` of the grid's row already show
// what the grid has: they are written over, in the look in force, where
// that is shorter than moving past them.
void FrameWriter::WriteOver(const Grid& grid, int row, int terminalRow, const Layout& layout,
                            int column) {
  if (!state_.cursorKnown || state_.cursorRow != terminalRow || !state_.look || !state_.lineDrawing)
    return;
  const int from = state_.cursorColumn - layout.left + 1;
  if (from < 1 || from >= column) return;
  std::string bytes;
  for (int c = from; c < column; ++c) {
    const Cell& cell = grid.At(row, c);
    const GlyphBytes& glyph = GlyphOf(cell);
    if (glyph.lineDrawing != *state_.lineDrawing && !IsBlank(glyph)) return;
    const Look look = LookOf(cell);
    const Look& current = *state_.look;
    const bool sameLook = look == current || (IsBlank(glyph) && !look.reverse && !current.reverse &&
                                              look.background == current.background);
    if (!sameLook) return;
    bytes += glyph.bytes;
  }
  if (bytes.size() >= MoveCode(terminalRow, layout.left + column - 1).size()) return;
  out_ += bytes;
  state_.cursorColumn += column - from;
}

// The cells of one grid row that the terminal does not show yet, in runs of
// like cells (a run may take in like cells already shown between them).
void FrameWriter::DrawRow(const Grid& grid, int row, const Layout& layout, bool whole) {
  const int terminalRow = layout.top + row - layout.hidden - 1;
  const auto needed = [&](int column) {
    const Cell& cell = grid.At(row, column);
    return whole ? !ShowsAsCleared(cell) : !SameOnScreen(cell, state_.shown.At(row, column));
  };
  // Where writing would scroll the screen (am without xenl), the
  // bottom-right cell is left as it is.
  const int lastColumn = codes_.lastCellScrolls && terminalRow == layout.rows - 1 &&
                                 layout.left + kColumns == layout.columns
                             ? kColumns - 1
                             : kColumns;
  for (int column = 1; column <= lastColumn; ++column) {
    if (!needed(column)) continue;
    const Cell& cell = grid.At(row, column);
    int end = column;
    for (int next = column + 1; next <= lastColumn && SameOnScreen(grid.At(row, next), cell);
         ++next)
      if (needed(next)) end = next;
    WriteOver(grid, row, terminalRow, layout, column);
    PutRun(terminalRow, layout.left + column - 1, cell, end - column + 1, layout.columns);
    column = end;
  }
}

std::string FrameWriter::Draw(const Grid& grid, const Layout& layout, bool whole) {
  Begin();
  if (whole) EraseTerminal(grid, layout);
  const int last = std::min(kRows, layout.rows + layout.hidden);
  for (int row = 1 + layout.hidden; row <= last; ++row) DrawRow(grid, row, layout, whole);
  state_.shown = grid;
  state_.shownValid = true;
  state_.noticeShown = false;
  state_.layout = layout;
  PlaceCursor(grid, layout);
  return std::move(out_);
}

std::string FrameWriter::Frame(const Grid& grid, int rows, int columns) {
  const Layout layout = LayoutFor(grid, rows, columns);
  if (!state_.shownValid || !(layout == state_.layout)) return Draw(grid, layout, true);
  // The changes, or the screen cleared and drawn anew when that is shorter.
  const State before = state_;
  std::string changes = Draw(grid, layout, false);
  if (changes.size() <= codes_.clear.size()) return changes;
  State afterChanges = std::move(state_);
  state_ = before;
  std::string anew = Draw(grid, layout, true);
  if (anew.size() < changes.size()) return anew;
  state_ = std::move(afterChanges);
  return changes;
}

std::string FrameWriter::SizeNotice(int rows, int columns) {
  Begin();
  if (state_.noticeShown && state_.noticeRows == rows && state_.noticeColumns == columns)
    return std::move(out_);
  SetLook(Look{});
  out_ += codes_.clear;
  char notice[96];
  const int length =
      std::snprintf(notice, sizeof notice, "Agrande la pantalla a %d x %d (ahora %d x %d)",
                    kColumns, kRows, columns, rows);
  out_.append(notice, static_cast<std::size_t>(std::clamp(length, 0, std::max(columns - 1, 0))));
  state_.cursorKnown = false;
  ShowCursor(false);
  state_.shownValid = false;
  state_.noticeShown = true;
  state_.noticeRows = rows;
  state_.noticeColumns = columns;
  return std::move(out_);
}

}  // namespace lexi

#pragma once
// Turns the grid into the bytes that make a terminal show it: one string per
// frame, written with one write(2). Only what changed since the last frame
// is sent, and the terminal's state (colours, attributes, line-drawing set,
// cursor place and visibility) is remembered across frames, so a typed
// character costs the character. Each frame is the shorter of drawing what
// changed and clearing and drawing anew; a clear in the colour most blanks
// have (where the terminal clears in the colour set) leaves those blanks
// unsent. A run of like cells is sent with the terminal's repeat or erase
// control where that is shorter, the attributes in one control, the cursor
// moved the shortest way. Pure: the terminal's control strings come in an
// OutputCodes, so tests drive it without a terminal.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "console/grid.h"
#include "terminal/terminal_colours.h"

namespace lexi {

// The control strings of the terminal (from its description), without
// padding. An empty string is a capability the terminal lacks.
struct OutputCodes {
  std::string enterScreen;        // smcup: the alternate screen
  std::string leaveScreen;        // rmcup
  std::string keypadNumeric;      // rmkx: the keypad types its digits
  std::string enableLineDrawing;  // enacs
  std::string clear;              // clear: the whole screen, cursor home
  std::string cursorHide;         // civis
  std::string cursorShow;         // cnorm
  std::string attributesOff;      // sgr0
  std::string bold;
  std::string reverse;
  std::string lineDrawingOn;   // smacs
  std::string lineDrawingOff;  // rmacs
  // The colour strings (setaf, setab) by terminal colour 0-15, in the
  // palette chosen; empty without colours.
  std::array<std::string, 16> foreground;
  std::array<std::string, 16> background;
  ColourDepth depth = ColourDepth::kNone;
  bool backgroundErase = false;  // bce: clearing fills with the colour set
  bool lastCellScrolls = false;  // am without xenl: the bottom-right cell scrolls
  // cup for a row and column counted from 0.
  std::function<std::string(int row, int column)> moveTo;
  // Counted controls; an empty function is a capability the terminal lacks.
  // ech: blanks `count` cells from the cursor, which stays where it is.
  std::function<std::string(int count)> eraseCharacters;
  // What rep writes after a character so that it stands `count` times in
  // all (the character itself comes first).
  std::function<std::string(int count)> repeatLast;
  std::function<std::string(int count)> moveRight;      // cuf
  std::function<std::string(int count)> moveLeft;       // cub, cub1 for one
  std::function<std::string(int column)> moveToColumn;  // hpa, from 0
};

// How one CP437 byte is written: its bytes in the locale's character set,
// or (lineDrawing) the character of the terminal's line-drawing set.
struct GlyphBytes {
  std::string bytes = " ";
  bool lineDrawing = false;
};
using GlyphBytesTable = std::array<GlyphBytes, 256>;

class FrameWriter {
 public:
  FrameWriter(OutputCodes codes, GlyphBytesTable glyphs);

  // What takes the terminal over before the first frame: the alternate
  // screen, the keypad in its numeric mode, the line-drawing set enabled.
  std::string Start() const;
  // Start(), sent by the caller before the first frame (which then leaves
  // it out).
  std::string TakeOver();
  // The glyphs, once the character set is known (before the first frame).
  void UseGlyphs(GlyphBytesTable glyphs) { glyphs_ = std::move(glyphs); }
  // What puts it back: attributes off, cursor shown, the alternate screen
  // left; a terminal without one is cleared, the cursor at the bottom left
  // of its `rows` rows.
  std::string Finish(int rows) const;

  // The bytes that make a terminal of `rows` x `columns` show `grid`: the
  // grid centred (in a larger terminal; 24 rows show 1-24 or 2-25), the
  // margin black, only the cells that changed since the last frame, then
  // the cursor. Empty when nothing changed. Needs at least 24 x 80.
  std::string Frame(const Grid& grid, int rows, int columns);
  // The notice of a terminal too small to run on.
  std::string SizeNotice(int rows, int columns);
  // The terminal's contents are unknown (after a resize): the next frame is
  // drawn whole.
  void Forget();
  // Nothing is known of the terminal any more (it was given back, or a
  // frame was cut short): the next frame takes it over again with Start()
  // and is drawn whole, every attribute set afresh.
  void Reset();

 private:
  struct Look {
    int foreground = -1;  // terminal colour, -1 the terminal's default
    int background = -1;
    bool bold = false;
    bool reverse = false;
    bool operator==(const Look&) const = default;
  };
  // Where the grid goes on the terminal (rows and columns from 0).
  struct Layout {
    int rows = 0;
    int columns = 0;
    int hidden = 0;  // the grid's top rows left out (24 rows)
    int top = 0;
    int left = 0;
    bool operator==(const Layout&) const = default;
  };

  // What the terminal shows and is set to, as far as known.
  struct State {
    bool started = false;
    Grid shown;
    bool shownValid = false;
    Layout layout;
    bool noticeShown = false;
    int noticeRows = 0;
    int noticeColumns = 0;
    // After a clear, the background of its blanks (-1 the terminal's own).
    int clearedBackground = -1;
    std::optional<Look> look;
    std::optional<bool> lineDrawing;
    std::optional<bool> cursorShown;
    bool cursorKnown = false;
    int cursorRow = 0;  // from 0
    int cursorColumn = 0;
  };

  static Layout LayoutFor(const Grid& grid, int rows, int columns);
  Look LookOf(const Cell& cell) const;
  const GlyphBytes& GlyphOf(const Cell& cell) const;
  bool SameOnScreen(const Cell& a, const Cell& b) const;
  bool ShowsAsCleared(const Cell& cell) const;
  bool Erasable(const Look& look) const;
  int MostCommonBlankBackground(const Grid& grid, const Layout& layout) const;
  std::string Draw(const Grid& grid, const Layout& layout, bool whole);
  void DrawRow(const Grid& grid, int row, const Layout& layout, bool whole);
  void WriteOver(const Grid& grid, int row, int terminalRow, const Layout& layout, int column);
  void Begin();
  void EraseTerminal(const Grid& grid, const Layout& layout);
  void SetLook(const Look& look);
  void SetLineDrawing(bool on);
  std::string MoveCode(int row, int column) const;
  void MoveTo(int row, int column);
  void PutRun(int row, int column, const Cell& cell, int count, int columns);
  void PutMarginBlanks(int row, int column, int count, int rows, int columns);
  void PlaceCursor(const Grid& grid, const Layout& layout);
  void ShowCursor(bool shown);

  OutputCodes codes_;
  GlyphBytesTable glyphs_;
  std::string out_;  // the frame being made
  State state_;
};

}  // namespace lexi

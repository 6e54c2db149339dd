// What the frame writer sends to a terminal, with control strings made
// readable: <r,c> a cursor move (from 0), <fN>/<bN> colours, <0> the reset.
#include "terminal/frame_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace lexi {
namespace {

OutputCodes ReadableCodes(ColourDepth depth = ColourDepth::kSixteen) {
  OutputCodes codes;
  codes.enterScreen = "<enter>";
  codes.leaveScreen = "<leave>";
  codes.keypadNumeric = "<keypad>";
  codes.clear = "<clear>";
  codes.cursorHide = "<hide>";
  codes.cursorShow = "<show>";
  codes.attributesOff = "<0>";
  codes.bold = "<bold>";
  codes.reverse = "<rev>";
  codes.lineDrawingOn = "<acs>";
  codes.lineDrawingOff = "<text>";
  codes.depth = depth;
  if (depth != ColourDepth::kNone)
    for (int c = 0; c < 16; ++c) {
      codes.foreground[c] = "<f" + std::to_string(c) + ">";
      codes.background[c] = "<b" + std::to_string(c) + ">";
    }
  codes.backgroundErase = true;
  codes.moveTo = [](int row, int column) {
    return "<" + std::to_string(row) + "," + std::to_string(column) + ">";
  };
  return codes;
}

// Each byte as itself; the single horizontal line from the line-drawing set.
GlyphBytesTable PlainGlyphs() {
  GlyphBytesTable glyphs;
  for (int b = 32; b < 127; ++b) glyphs[b].bytes.assign(1, static_cast<char>(b));
  glyphs[0xC4] = {"q", true};
  glyphs[0xA4] = {"\xC3\xB1", false};  // ñ in UTF-8
  return glyphs;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A prompt: a blue screen, a text, the cursor visible after it, the text
// colours in force yellow on blue.
Grid PromptGrid() {
  Grid grid;
  grid.SetColour(Colour::White, Colour::Blue);
  grid.Clear();
  grid.Locate(11, 10);
  grid.Write("fichero?");
  grid.SetColour(Colour::Yellow, Colour::Blue);
  grid.Locate(11, 20, true);
  return grid;
}

// Without the clear in the colour set (bce) every cell is drawn.
TEST(FrameWriter, FirstFrameTakesTheTerminalOverAndDrawsEveryCell) {
  OutputCodes codes = ReadableCodes();
  codes.backgroundErase = false;
  FrameWriter writer(codes, PlainGlyphs());
  const Grid grid = PromptGrid();
  const std::string frame = writer.Frame(grid, 25, 80);
  EXPECT_EQ(frame.rfind("<enter><keypad>", 0), 0u) << frame;
  EXPECT_EQ(Count(frame, "<clear>"), 1);
  EXPECT_NE(frame.find("fichero?"), std::string::npos);
  // 2,000 cells: 1,992 blanks and the 8 letters (the bottom-right cell too).
  EXPECT_EQ(Count(frame, " "), kRows * kColumns - 8);
  EXPECT_EQ(Count(frame, "<show>"), 1);
  // The cursor ends where the grid has it.
  EXPECT_NE(frame.rfind("<10,19>"), std::string::npos);
}

TEST(FrameWriter, AnUnchangedGridSendsNothing) {
  FrameWriter writer(ReadableCodes(), PlainGlyphs());
  const Grid grid = PromptGrid();
  writer.Frame(grid, 25, 80);
  EXPECT_EQ(writer.Frame(grid, 25, 80), "");
}

// The colours of the text written next are set with the cursor, so a typed
// character costs its own bytes only.
TEST(FrameWriter, ATypedCharacterCostsItsBytes) {
  FrameWriter writer(ReadableCodes(), PlainGlyphs());
  Grid grid = PromptGrid();
  writer.Frame(grid, 25, 80);
  grid.Write("7");
  EXPECT_EQ(writer.Frame(grid, 25, 80), "7");
  grid.WriteChar(0xA4);
  EXPECT_EQ(writer.Frame(grid, 25, 80), "\xC3\xB1");
  // Backspace: a blank where the ñ was, the cursor back on it.
  grid.Locate(11, 21, true);
  grid.Write(" ");
  grid.Locate(11, 21, true);
  EXPECT_EQ(writer.Frame(grid, 25, 80), "<10,20> <10,20>");
}

TEST(FrameWriter, AttributesAreKeptAcrossFrames) {
  FrameWriter writer(ReadableCodes(ColourDepth::kEight), PlainGlyphs());
  Grid grid;
  grid.ShowCursor(false);
  writer.Frame(grid, 25, 80);  // grey on black everywhere
  grid.At(5, 5) = Cell{'A', 7, 0};
  // The clear set only the background; the line-drawing set is unknown
  // after this reset.
  EXPECT_EQ(writer.Frame(grid, 25, 80), "<f7><4,4><text>A");
  grid.At(5, 6) = Cell{'B', 7, 1};
  EXPECT_EQ(writer.Frame(grid, 25, 80), "<b4>B");  // only the background, the cursor is there
  grid.At(5, 7) = Cell{'C', 15, 1};
  EXPECT_EQ(writer.Frame(grid, 25, 80), "<bold>C");  // bright on eight colours: bold
  grid.At(5, 8) = Cell{'D', 7, 1};
  // Bold off takes the reset, after which the line-drawing set is set again
  // (this reset does not say it leaves it).
  EXPECT_EQ(writer.Frame(grid, 25, 80), "<0><f7><b4><text>D");
  grid.At(9, 9) = Cell{'E', 7, 1};
  EXPECT_EQ(writer.Frame(grid, 25, 80), "<8,8>E");
}

TEST(FrameWriter, LineDrawingIsSwitchedOnAndOffAroundItsGlyphs) {
  FrameWriter writer(ReadableCodes(), PlainGlyphs());
  Grid grid;
  grid.ShowCursor(false);
  writer.Frame(grid, 25, 80);
  grid.At(2, 1) = Cell{0xC4, 7, 0};
  grid.At(2, 2) = Cell{0xC4, 7, 0};
  grid.At(2, 3) = Cell{'x', 7, 0};
  EXPECT_EQ(writer.Frame(grid, 25, 80), "<f7><1,0><acs>qq<text>x");
}

// A reset that leaves the line-drawing set (as xterm's does) is trusted.
TEST(FrameWriter, AResetThatLeavesLineDrawingIsNotFollowedByItsOff) {
  OutputCodes codes = ReadableCodes(ColourDepth::kEight);
  codes.attributesOff = "<0><text>";
  FrameWriter writer(codes, PlainGlyphs());
  Grid grid;
  grid.ShowCursor(false);
  grid.At(25, 80) = Cell{'A', 15, 0};  // drawn last: bold is left on
  writer.Frame(grid, 25, 80);
  grid.At(25, 80) = Cell{'B', 7, 0};
  EXPECT_EQ(writer.Frame(grid, 25, 80), "<0><text><f7><b0><24,79>B");
}

TEST(FrameWriter, SameColourOnItselfIsABlank) {
  FrameWriter writer(ReadableCodes(), PlainGlyphs());
  Grid grid;
  grid.ShowCursor(false);
  writer.Frame(grid, 25, 80);
  grid.At(3, 3) = Cell{'X', 1, 1};
  EXPECT_EQ(writer.Frame(grid, 25, 80), "<f4><b4><2,2><text> ");
}

TEST(FrameWriter, CursorVisibilityIsSentOnlyWhenItChanges) {
  FrameWriter writer(ReadableCodes(), PlainGlyphs());
  Grid grid = PromptGrid();
  writer.Frame(grid, 25, 80);
  grid.ShowCursor(false);
  EXPECT_EQ(writer.Frame(grid, 25, 80), "<hide>");
  grid.Locate(3, 4, false);
  EXPECT_EQ(writer.Frame(grid, 25, 80), "");
  grid.Locate(3, 4, true);
  EXPECT_EQ(writer.Frame(grid, 25, 80), "<2,3><show>");
}

// A larger terminal: the grid in the middle, the margin cleared to black
// (with bce the clear does it; without, blanks are written).
TEST(FrameWriter, LargerTerminalShowsTheGridCentredOnBlack) {
  for (bool backgroundErase : {true, false}) {
    SCOPED_TRACE(backgroundErase);
    OutputCodes codes = ReadableCodes();
    codes.backgroundErase = backgroundErase;
    FrameWriter writer(codes, PlainGlyphs());
    Grid grid;
    grid.ShowCursor(false);
    grid.SetColour(Colour::White, Colour::Blue);
    grid.Clear();
    grid.ShowCursor(false);
    grid.At(1, 1).ch = 'T';
    grid.At(25, 80).ch = 'Z';
    const std::string frame = writer.Frame(grid, 40, 120);
    // Black set before the clear (with bce; without, the margin's blanks
    // are black); the grid's corners at rows 7 and 31, columns 20 and 99.
    EXPECT_NE(frame.find(backgroundErase ? "<0><b0><clear>" : "<clear><0><f7><b0>"),
              std::string::npos)
        << frame.substr(0, 80);
    // (The first glyph sets the line-drawing set off; without bce that is a
    // margin blank.)
    EXPECT_NE(frame.find(backgroundErase ? "<7,20><text>T" : "<7,20>T"), std::string::npos);
    EXPECT_NE(frame.find("<31,20>"), std::string::npos);
    if (backgroundErase) {
      EXPECT_EQ(frame.find("<32,"), std::string::npos);  // the clear did it
    }
    EXPECT_NE(frame.find('Z'), std::string::npos);
    const int margin = 40 * 120 - kRows * kColumns;
    const int blanks = Count(frame, " ");
    EXPECT_EQ(blanks, kRows * kColumns - 2 + (backgroundErase ? 0 : margin));
    // The same grid again costs nothing; a resize draws it whole, moved.
    EXPECT_EQ(writer.Frame(grid, 40, 120), "");
    const std::string moved = writer.Frame(grid, 30, 100);
    EXPECT_NE(moved.find("<2,10>T"), std::string::npos) << moved.substr(0, 200);
    EXPECT_EQ(moved.find("<0>"), std::string::npos);  // the colours in force are kept
  }
}

// 24 rows: rows 1-24, or 2-25 while row 25 holds something.
TEST(FrameWriter, TwentyFourRowsShowTheRowsThatMatter) {
  FrameWriter writer(ReadableCodes(), PlainGlyphs());
  Grid grid;
  grid.ShowCursor(false);
  grid.At(1, 1).ch = 'A';
  grid.At(2, 1).ch = 'B';
  std::string frame = writer.Frame(grid, 24, 80);
  EXPECT_NE(frame.find("<clear><f7><text>A"), std::string::npos) << frame.substr(0, 100);
  grid.At(25, 1).ch = 'Y';
  frame = writer.Frame(grid, 24, 80);
  EXPECT_EQ(Count(frame, "<clear>"), 1);  // every row moves up
  EXPECT_NE(frame.find("<clear>B"), std::string::npos) << frame.substr(0, 100);
  EXPECT_NE(frame.find("<23,0>Y"), std::string::npos);
  EXPECT_EQ(frame.find('A'), std::string::npos);
}

// Where writing the bottom-right cell would scroll the screen (am without
// xenl), it is left as cleared.
TEST(FrameWriter, BottomRightCellIsLeftAloneWhereItWouldScroll) {
  OutputCodes codes = ReadableCodes();
  codes.lastCellScrolls = true;
  FrameWriter writer(codes, PlainGlyphs());
  Grid grid;
  grid.ShowCursor(false);
  grid.At(25, 79).ch = 'Y';
  grid.At(25, 80).ch = 'Z';
  const std::string frame = writer.Frame(grid, 25, 80);
  EXPECT_NE(frame.find('Y'), std::string::npos);
  EXPECT_EQ(frame.find('Z'), std::string::npos);
}

// Past the last column the cursor's place is not trusted: the next cell is
// placed afresh.
TEST(FrameWriter, CursorIsPlacedAfreshAfterTheLastColumn) {
  FrameWriter writer(ReadableCodes(), PlainGlyphs());
  Grid grid;
  grid.ShowCursor(false);
  writer.Frame(grid, 25, 80);
  grid.At(3, 80).ch = 'E';
  grid.At(4, 1).ch = 'F';
  EXPECT_EQ(writer.Frame(grid, 25, 80), "<f7><2,79><text>E<3,0>F");
}

TEST(FrameWriter, SizeNoticeIsShownOncePerSize) {
  FrameWriter writer(ReadableCodes(), PlainGlyphs());
  const std::string notice = writer.SizeNotice(20, 70);
  EXPECT_NE(notice.find("<clear>Agrande la pantalla a 80 x 25 (ahora 70 x 20)"), std::string::npos)
      << notice;
  EXPECT_EQ(writer.SizeNotice(20, 70), "");
  EXPECT_NE(writer.SizeNotice(20, 60).find("(ahora 60 x 20)"), std::string::npos);
  // Big enough again: the grid comes back whole.
  Grid grid;
  EXPECT_NE(writer.Frame(grid, 25, 80).find("<clear>"), std::string::npos);
}

TEST(FrameWriter, FinishLeavesTheAlternateScreenOrClearsTheTerminal) {
  FrameWriter withScreen(ReadableCodes(), PlainGlyphs());
  EXPECT_EQ(withScreen.Finish(25), "<0><text><show><leave>");
  OutputCodes codes = ReadableCodes();
  codes.enterScreen.clear();
  codes.leaveScreen.clear();
  FrameWriter without(codes, PlainGlyphs());
  EXPECT_EQ(without.Finish(40), "<0><text><clear><39,0><show>");
}

TEST(FrameWriter, WithoutColoursReverseAndBoldShowTheCells) {
  FrameWriter writer(ReadableCodes(ColourDepth::kNone), PlainGlyphs());
  Grid grid;
  grid.ShowCursor(false);
  writer.Frame(grid, 25, 80);
  grid.At(1, 1) = Cell{'P', 0, 1};   // dark on a colour: reverse video
  grid.At(1, 2) = Cell{'Q', 15, 0};  // bright on black: bold
  // (The clear left the cursor at the top left.)
  EXPECT_EQ(writer.Frame(grid, 25, 80), "<rev><text>P<0><bold><text>Q");
}

}  // namespace
}  // namespace lexi

// The frame writer's bytes with the controls of a VT100-like terminal, with
// and without its counted controls (ech, rep, cuf, cub, hpa) and the clear
// in the colour set (bce). Expected bytes are written with ^[ for ESC and
// ^H for backspace.
#include <gtest/gtest.h>

#include <string>

#include "terminal/frame_writer.h"

namespace lexi {
namespace {

std::string Bytes(std::string text) {
  for (std::size_t at = text.find("^["); at != std::string::npos; at = text.find("^[", at))
    text.replace(at, 2, "\x1B");
  for (std::size_t at = text.find("^H"); at != std::string::npos; at = text.find("^H", at))
    text.replace(at, 2, "\b");
  return text;
}

std::string Visible(std::string bytes) {
  for (std::size_t at = bytes.find('\x1B'); at != std::string::npos; at = bytes.find('\x1B', at))
    bytes.replace(at, 1, "^[");
  return bytes;
}

std::string Csi(int count, char final) { return "\x1B[" + std::to_string(count) + final; }

struct Capabilities {
  bool backgroundErase = true;
  bool erase = true;
  bool repeat = true;
  bool relativeMoves = true;  // cuf, cub and cub1, hpa
};

// An xterm-like terminal with its 16 colours (terminal palette).
OutputCodes VtCodes(const Capabilities& with = {}) {
  OutputCodes codes;
  codes.enterScreen = Bytes("^[[?1049h");
  codes.leaveScreen = Bytes("^[[?1049l");
  codes.clear = Bytes("^[[H^[[2J");
  codes.cursorHide = Bytes("^[[?25l");
  codes.cursorShow = Bytes("^[[?25h");
  codes.attributesOff = Bytes("^[(B^[[m");
  codes.bold = Bytes("^[[1m");
  codes.reverse = Bytes("^[[7m");
  codes.lineDrawingOn = Bytes("^[(0");
  codes.lineDrawingOff = Bytes("^[(B");
  codes.depth = ColourDepth::kSixteen;
  for (int c = 0; c < 16; ++c) {
    codes.foreground[c] = Csi(c < 8 ? 30 + c : 90 + c - 8, 'm');
    codes.background[c] = Csi(c < 8 ? 40 + c : 100 + c - 8, 'm');
  }
  codes.backgroundErase = with.backgroundErase;
  codes.moveTo = [](int row, int column) {
    return "\x1B[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  };
  if (with.erase) codes.eraseCharacters = [](int count) { return Csi(count, 'X'); };
  if (with.repeat) codes.repeatLast = [](int count) { return Csi(count - 1, 'b'); };
  if (with.relativeMoves) {
    codes.moveRight = [](int count) { return Csi(count, 'C'); };
    codes.moveLeft = [](int count) { return count == 1 ? std::string("\b") : Csi(count, 'D'); };
    codes.moveToColumn = [](int column) { return Csi(column + 1, 'G'); };
  }
  return codes;
}

GlyphBytesTable Utf8Glyphs() {
  GlyphBytesTable glyphs;
  for (int b = 32; b < 127; ++b) glyphs[b].bytes.assign(1, static_cast<char>(b));
  glyphs[0xCD] = {"\xE2\x95\x90", false};  // ═
  glyphs[0xC4] = {"q", true};              // ─ from the line-drawing set
  return glyphs;
}

// White on blue everywhere, the cursor hidden.
Grid BlueGrid() {
  Grid grid;
  grid.SetColour(Colour::White, Colour::Blue);
  grid.Clear();
  grid.ShowCursor(false);
  return grid;
}

// A blue screen with a few rows of text at the top: drawing it anew costs
// more than a small change.
Grid BusyGrid() {
  Grid grid = BlueGrid();
  for (int row = 1; row <= 3; ++row) {
    grid.Locate(row, 1);
    grid.Write("Lexivanta: un programa para aprender el vocabulario.");
  }
  return grid;
}

// Draws `before`, then returns the bytes that turn it into `after`.
std::string Change(const OutputCodes& codes, const Grid& before, const Grid& after) {
  FrameWriter writer(codes, Utf8Glyphs());
  writer.Frame(before, 25, 80);
  return writer.Frame(after, 25, 80);
}

TEST(FrameWriterControls, FirstFrameClearsInTheCommonestBackgroundAndSendsTheRest) {
  Grid grid = BlueGrid();
  grid.Locate(11, 10);
  grid.Write("fichero?");
  FrameWriter writer(VtCodes(), Utf8Glyphs());
  // The blanks are the clear's; only the word is written (97 white).
  EXPECT_EQ(Visible(writer.Frame(grid, 25, 80)),
            Visible(Bytes("^[[?1049h^[(B^[[0;44m^[[H^[[2J^[[97m^[[11;10Hfichero?^[[?25l")));
}

TEST(FrameWriterControls, WithoutTheClearInTheColourSetEveryCellIsSent) {
  Grid grid = BlueGrid();
  grid.Locate(11, 10);
  grid.Write("fichero?");
  for (bool repeat : {true, false}) {
    SCOPED_TRACE(repeat);
    Capabilities with;
    with.backgroundErase = false;
    with.repeat = repeat;
    FrameWriter writer(VtCodes(with), Utf8Glyphs());
    const std::string frame = writer.Frame(grid, 25, 80);
    // No look set for the clear; then every row of blanks.
    EXPECT_EQ(frame.rfind(Bytes("^[[?1049h^[[H^[[2J^[(B^[[0;97;44m"), 0), 0u) << Visible(frame);
    const std::string blankRow = repeat ? Bytes(" ^[[79b") : std::string(80, ' ');
    EXPECT_NE(frame.find(Bytes("^[[2;1H") + blankRow + Bytes("^[[3;1H")), std::string::npos)
        << Visible(frame);
    EXPECT_NE(frame.find("fichero?"), std::string::npos) << Visible(frame);
  }
}

struct BlankRunCase {
  const char* name;
  Capabilities with;
  // The frame that blanks 20 cells of row 5 from column 11, the cursor
  // coming from column 32.
  std::string bytes;
};

TEST(FrameWriterControls, ARunOfBlanksIsRepeatedErasedOrWritten) {
  Capabilities noRepeat;
  noRepeat.repeat = false;
  Capabilities noRepeatNoBce = noRepeat;
  noRepeatNoBce.backgroundErase = false;
  Capabilities none;
  none.erase = none.repeat = false;
  const BlankRunCase cases[] = {
      {"repeat is shortest", {}, "^[[21D ^[[19b"},
      {"erase and move on", noRepeat, "^[[21D^[[20X"},
      // (Without bce the first frame wrote every cell: the cursor is not
      // known then.)
      {"erasing would show the terminal's own colour", noRepeatNoBce,
       "^[[5;11H" + std::string(20, ' ')},
      {"neither control", none, "^[[21D" + std::string(20, ' ')},
  };
  Grid before = BusyGrid();
  before.Locate(5, 11);
  before.Write("abcdefghijklmnopqrst");
  before.Write("X");
  Grid after = before;
  after.Locate(5, 11);
  after.WriteBlanks(20);
  for (const BlankRunCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Visible(Change(VtCodes(c.with), before, after)), Visible(Bytes(c.bytes)));
  }
}

TEST(FrameWriterControls, ErasingToTheRowsEndNeedsNoMove) {
  Capabilities noRepeat;
  noRepeat.repeat = false;
  Grid before = BusyGrid();
  before.Locate(5, 75);
  before.Write("abcdef");
  Grid after = BusyGrid();
  EXPECT_EQ(Visible(Change(VtCodes(noRepeat), before, after)), Visible(Bytes("^[[5;75H^[[6X")));
}

TEST(FrameWriterControls, AShortRunIsWrittenOut) {
  Grid before = BlueGrid();
  Grid after = before;
  after.Locate(3, 1);
  after.Write("xx");
  // (After the clear the foreground is the terminal's own: 97 sets white.)
  EXPECT_EQ(Visible(Change(VtCodes(), before, after)), Visible(Bytes("^[[97m^[[3;1Hxx")));
  after.Write("xxxxxx");
  EXPECT_EQ(Visible(Change(VtCodes(), before, after)), Visible(Bytes("^[[97m^[[3;1Hx^[[7b")));
}

// rep comes after the character, so a character of several bytes is
// repeated as well, and one from the line-drawing set in that set.
TEST(FrameWriterControls, LinesOfBoxCharactersAreRepeated) {
  Grid before = BlueGrid();
  Grid after = before;
  after.Locate(3, 1);
  for (int i = 0; i < 58; ++i) after.WriteChar(0xCD);
  after.Locate(4, 1);
  for (int i = 0; i < 10; ++i) after.WriteChar(0xC4);
  EXPECT_EQ(Visible(Change(VtCodes(), before, after)),
            Visible(Bytes("^[[97m^[[3;1H\xE2\x95\x90^[[57b^[[4;1H^[(0q^[[9b")));
  Capabilities without;
  without.repeat = false;
  EXPECT_EQ(
      Change(VtCodes(without), before, after), Bytes("^[[97m^[[3;1H") + [] {
        std::string line;
        for (int i = 0; i < 58; ++i) line += "\xE2\x95\x90";
        return line;
      }() + Bytes("^[[4;1H^[(0") + std::string(10, 'q'));
}

struct MoveCase {
  const char* name;
  Capabilities with;
  std::string bytes;
};

TEST(FrameWriterControls, TheCursorGoesTheShortestWay) {
  Capabilities noRelative;
  noRelative.relativeMoves = false;
  const MoveCase cases[] = {
      // A blank between is written over; 30 columns are moved past.
      {"forward", {}, "^[[97m^[[7;1HA B^[[30CC"},
      {"addressed", noRelative, "^[[97m^[[7;1HA B^[[7;34HC"},
  };
  Grid before = BlueGrid();
  Grid after = before;
  after.At(7, 1).ch = 'A';
  after.At(7, 3).ch = 'B';
  after.At(7, 34).ch = 'C';
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Visible(Change(VtCodes(c.with), before, after)), Visible(Bytes(c.bytes)));
  }
}

// Backspace at a prompt: a blank, the cursor back over it.
TEST(FrameWriterControls, BackspaceEchoIsBlankAndBack) {
  Grid before = BusyGrid();
  before.SetColour(Colour::Yellow, Colour::Blue);
  before.Locate(11, 20, true);
  before.Write("7");
  Grid after = before;
  after.Locate(11, 20, true);
  after.Write(" ");
  after.Locate(11, 20, true);
  EXPECT_EQ(Visible(Change(VtCodes(), before, after)), Visible(Bytes("^H ^H")));
  Capabilities noRelative;
  noRelative.relativeMoves = false;
  EXPECT_EQ(Visible(Change(VtCodes(noRelative), before, after)),
            Visible(Bytes("^[[11;20H ^[[11;20H")));
}

TEST(FrameWriterControls, ColoursChangeInOneControl) {
  Grid before = BlueGrid();
  Grid after = before;
  after.At(2, 2) = Cell{'R', 12, 4};  // light red on red
  EXPECT_EQ(Visible(Change(VtCodes(), before, after)), Visible(Bytes("^[[91;41m^[[2;2HR")));
  // Bold off takes the reset: with the colours in one sequence too (and
  // the cursor back one column after the S).
  Grid bold = before;
  bold.At(2, 3) = Cell{'S', 15, 0};
  OutputCodes codes = VtCodes();
  codes.depth = ColourDepth::kEight;
  FrameWriter writer(codes, Utf8Glyphs());
  writer.Frame(bold, 25, 80);
  Grid plain = bold;
  plain.At(2, 3) = Cell{'S', 7, 1};
  EXPECT_EQ(Visible(writer.Frame(plain, 25, 80)), Visible(Bytes("^[(B^[[0;37;44m^HS")));
}

// A frame that changes most cells is the screen cleared and drawn anew (in
// the colours in force, but the background).
TEST(FrameWriterControls, ANewScreenIsClearedWhenThatIsShorter) {
  Grid before = BlueGrid();
  before.Locate(1, 1);
  before.Write("Menu");
  Grid after;
  after.SetColour(Colour::White, Colour::Red);
  after.Clear();
  after.ShowCursor(false);
  after.Locate(2, 1);
  after.Write("Lista");
  EXPECT_EQ(Visible(Change(VtCodes(), before, after)),
            Visible(Bytes("^[[41m^[[H^[[2J^[[2;1HLista")));
}

// Where the bottom-right cell would scroll the screen (am without xenl), a
// run stops short of it.
TEST(FrameWriterControls, ARunStopsBeforeACellThatWouldScroll) {
  OutputCodes codes = VtCodes();
  codes.lastCellScrolls = true;
  Grid before = BlueGrid();
  Grid after = before;
  for (int column = 61; column <= 80; ++column) after.At(25, column).ch = 'z';
  EXPECT_EQ(Visible(Change(codes, before, after)), Visible(Bytes("^[[97m^[[25;61Hz^[[18b")));
}

}  // namespace
}  // namespace lexi

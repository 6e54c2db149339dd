/*
 * Turns the program's colour numbers into curses pairs and attributes for displays of sixteen,
 * eight or no colours. StyleOf picks the pair number for a cell, and ColoursOfPair must undo that
 * numbering exactly.
 */
#include "terminal/curses_colours.h"

namespace lexi {
namespace {

// Bits 0 and 2 change places: 1 becomes 4, 3 becomes 6.
constexpr int kTerminalColour[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
int Foregrounds(ColourDepth depth) { return depth == ColourDepth::kSixteen ? 16 : 8; }

CellStyle MonochromeStyle(int fg, int bg) {
  CellStyle style;
  style.hidden = fg == bg;
  style.reverse = bg != 0;
  style.bold = fg >= 8 && bg == 0;
  return style;
}

}  // namespace

int TerminalColour(int programColour) { return kTerminalColour[programColour & 15]; }

int ColourPairsNeeded(ColourDepth depth) {
  return depth == ColourDepth::kNone ? 1 : Foregrounds(depth) * 8;
}

CellStyle StyleOf(int fg, int bg, ColourDepth depth) {
  fg &= 15;
  bg &= 7;
  if (depth == ColourDepth::kNone) return MonochromeStyle(fg, bg);
  CellStyle style;
  const int foregrounds = Foregrounds(depth);
  // With sixteen foregrounds, 14 on 1 is pair 30; with eight it is pair 14, foreground 6, and bold
  // marks the brightness lost.
  style.pair = bg * foregrounds + fg % foregrounds;
  style.hidden = fg == bg;
  style.bold = depth == ColourDepth::kEight && fg >= 8;
  return style;
}

PairColours ColoursOfPair(int pair, ColourDepth depth) {
  const int foregrounds = Foregrounds(depth);
  return {TerminalColour(pair % foregrounds), TerminalColour(pair / foregrounds)};
}

}  // namespace lexi

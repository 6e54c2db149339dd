#pragma once
// How a cell's text-mode colours are shown on a terminal with 16, 8 or no
// colours. Pure arithmetic, so the table can be checked without a terminal.

namespace lexi {

enum class ColourDepth { kNone, kEight, kSixteen };

// The terminal's colour number for a program colour 0-15 (the program counts
// blue as 1 and red as 4, the terminal the other way round).
int TerminalColour(int programColour);

// Colour pairs the terminal needs for a depth: one per foreground and
// background (128 with 16 colours, 64 with 8, 1 without colours).
int ColourPairsNeeded(ColourDepth depth);

struct CellStyle {
  int pair = 0;        // the colour pair (0 without colours)
  bool bold = false;   // bright foreground on 8 colours, bright text without colours
  bool reverse = false;
  bool hidden = false;  // the same foreground and background: draw a blank
};

// fg 0-15, bg 0-7. Pairs are numbered from 0, foreground first, so that
// black on black, the least needed, is number 0: a terminal with no pair to
// spare shows it with its default pair 0.
CellStyle StyleOf(int fg, int bg, ColourDepth depth);

// The terminal colours of pair 0 .. ColourPairsNeeded-1.
struct PairColours {
  int foreground;
  int background;
};
PairColours ColoursOfPair(int pair, ColourDepth depth);

}  // namespace lexi

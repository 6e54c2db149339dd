#pragma once
// How a cell's text-mode colours are shown on a terminal with 16, 8 or no
// colours, and as which colour values. Pure arithmetic, so the table can be
// checked without a terminal.

namespace lexi {

enum class ColourDepth { kNone, kEight, kSixteen };

// The terminal's colour number for a program colour 0-15 (the program counts
// blue as 1 and red as 4, the terminal the other way round).
int TerminalColour(int programColour);

// Colour pairs the terminal needs for a depth: one per foreground and
// background (128 with 16 colours, 64 with 8, 1 without colours).
int ColourPairsNeeded(ColourDepth depth);

struct CellStyle {
  int pair = 0;       // the colour pair (0 without colours)
  bool bold = false;  // bright foreground on 8 colours, bright text without colours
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

// Which values a terminal colour 0-15 is sent as. Terminals of 256 or
// direct colours are given the VGA palette's own values (the 256-colour
// cube's nearest, or the exact RGB), so that the text-mode colours read the
// same whatever the terminal's theme makes of its 16 colours; others, or
// everywhere when asked (LEXIVANTA_COLOURS=terminal), the terminal's palette.
enum class Palette { kTerminal, kVga256, kVgaDirect };

// `colours` and `directColour` as the terminal's description gives them
// (colors, the RGB flag); `setting` is LEXIVANTA_COLOURS (may be null).
Palette ChoosePalette(int colours, bool directColour, const char* setting);

// The colour number sent to the terminal (setaf/setab) for terminal colour
// 0-15: the same number, a 256-colour index, or 0xRRGGBB.
int PaletteColour(int terminalColour, Palette palette);

}  // namespace lexi

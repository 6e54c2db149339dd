/*
 * Turns the program's foreground and background into a pair number and attributes for the
 * terminal's depth, and turns pair numbers back into terminal colours. StyleOf and ColoursOfPair
 * must agree on the numbering, so both take their stride from Foregrounds. PaletteColour works on
 * numbers already in the terminal's order, as TerminalColour gives them.
 */
#include "terminal/terminal_colours.h"

#include <cstring>

namespace lexi {
namespace {

// Swaps bits 0 and 2 and keeps the others (1 becomes 4, 3 becomes 6), so applying it twice gives
// the first number back.
constexpr int kTerminalColour[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
// The VGA palette in the terminal's order (black, red, green, brown, blue,
// magenta, cyan, light grey, then the bright ones), as RGB and as the
// nearest colour of the 256-colour set (its 6 x 6 x 6 cube or grey ramp).
constexpr int kVgaRgb[16] = {0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA,
                             0x00AAAA, 0xAAAAAA, 0x555555, 0xFF5555, 0x55FF55, 0xFFFF55,
                             0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};
constexpr int kVga256[16] = {16,  124, 34, 130, 19, 127, 37, 248,
                             240, 203, 83, 227, 63, 207, 87, 231};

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
  // With 16 colours, 12 on 1 is pair 1 * 16 + 12 = 28; with 8 it is 1 * 8 + 4 = 12, and bold
  // carries the lost brightness.
  style.pair = bg * foregrounds + fg % foregrounds;
  // Compares the full foreground: on 8 colours 9 on 1 shares pair 9 with 1 on 1, but is not
  // hidden.
  style.hidden = fg == bg;
  style.bold = depth == ColourDepth::kEight && fg >= 8;
  return style;
}

PairColours ColoursOfPair(int pair, ColourDepth depth) {
  const int foregrounds = Foregrounds(depth);
  return {TerminalColour(pair % foregrounds), TerminalColour(pair / foregrounds)};
}

}  // namespace lexi

namespace lexi {

Palette ChoosePalette(int colours, bool directColour, const char* setting) {
  if (setting != nullptr && std::strcmp(setting, "terminal") == 0) return Palette::kTerminal;
  // Tested before 256, which a direct-colour count also exceeds.
  if (directColour || colours >= 0x1000000) return Palette::kVgaDirect;
  if (colours >= 256) return Palette::kVga256;
  return Palette::kTerminal;
}

int PaletteColour(int terminalColour, Palette palette) {
  terminalColour &= 15;
  switch (palette) {
    case Palette::kVga256: return kVga256[terminalColour];
    case Palette::kVgaDirect: return kVgaRgb[terminalColour];
    case Palette::kTerminal: break;
  }
  return terminalColour;
}

}  // namespace lexi

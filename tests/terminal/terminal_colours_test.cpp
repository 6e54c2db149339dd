// How text-mode colours are shown on terminals with 16, 8 and no colours.
#include "terminal/terminal_colours.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace lexi {
namespace {

TEST(TerminalColours, ProgramColoursMapToTerminalColours) {
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(TerminalColour(c), expected[c]) << c;
}

// Every foreground and background gets its own pair, and the pair is set up
// with exactly that cell's colours.
TEST(TerminalColours, EachCombinationHasItsOwnPairWithItsColours) {
  struct DepthCase {
    ColourDepth depth;
    int foregrounds;
  };
  for (DepthCase d : {DepthCase{ColourDepth::kSixteen, 16}, DepthCase{ColourDepth::kEight, 8}}) {
    SCOPED_TRACE(d.foregrounds);
    const int pairs = ColourPairsNeeded(d.depth);
    EXPECT_EQ(pairs, d.foregrounds * 8);
    std::set<int> used;
    for (int fg = 0; fg < d.foregrounds; ++fg)
      for (int bg = 0; bg < 8; ++bg) {
        CellStyle style = StyleOf(fg, bg, d.depth);
        ASSERT_GE(style.pair, 0);
        ASSERT_LT(style.pair, pairs);
        EXPECT_TRUE(used.insert(style.pair).second) << fg << " on " << bg;
        EXPECT_FALSE(style.reverse);
        EXPECT_EQ(style.hidden, fg == bg) << fg << " on " << bg;
        EXPECT_FALSE(style.bold);
        // Only black on black may stand in for the terminal's default pair 0.
        EXPECT_EQ(style.pair == 0, fg == 0 && bg == 0) << fg << " on " << bg;
        PairColours colours = ColoursOfPair(style.pair, d.depth);
        EXPECT_EQ(colours.foreground, TerminalColour(fg)) << fg << " on " << bg;
        EXPECT_EQ(colours.background, TerminalColour(bg)) << fg << " on " << bg;
      }
  }
}

TEST(TerminalColours, EightColoursShowBrightForegroundsInBold) {
  for (int fg = 8; fg < 16; ++fg)
    for (int bg = 0; bg < 8; ++bg) {
      CellStyle bright = StyleOf(fg, bg, ColourDepth::kEight);
      CellStyle dark = StyleOf(fg - 8, bg, ColourDepth::kEight);
      EXPECT_TRUE(bright.bold) << fg << " on " << bg;
      EXPECT_EQ(bright.pair, dark.pair) << fg << " on " << bg;
    }
  EXPECT_FALSE(StyleOf(15, 1, ColourDepth::kSixteen).bold);
  // Bright blue on blue stays visible.
  EXPECT_FALSE(StyleOf(9, 1, ColourDepth::kEight).hidden);
}

TEST(TerminalColours, WithoutColoursTextStaysReadable) {
  struct MonoCase {
    int fg, bg;
    bool bold, reverse, hidden;
  };
  const MonoCase cases[] = {
      {7, 0, false, false, false},  // normal text
      {15, 0, true, false, false},  // bright text
      {8, 0, true, false, false},   // dark grey on black is still seen
      {0, 7, false, true, false},   // dark on light: reverse video
      {0, 1, false, true, false},   // the panel text on a monochrome display
      {15, 3, false, true, false},  // a cleared screen
      {15, 1, false, true, false},  // a frame
      {0, 0, false, false, true},   // black on black shows nothing
      {3, 3, false, true, true},    // nor does any colour on itself
  };
  for (const MonoCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fg << " on " << c.bg);
    CellStyle style = StyleOf(c.fg, c.bg, ColourDepth::kNone);
    EXPECT_EQ(style.pair, 0);
    EXPECT_EQ(style.bold, c.bold);
    EXPECT_EQ(style.reverse, c.reverse);
    EXPECT_EQ(style.hidden, c.hidden);
  }
  EXPECT_EQ(ColourPairsNeeded(ColourDepth::kNone), 1);
}

// 256- and direct-colour terminals get the VGA palette's values, unless the
// terminal's own palette is asked for; 8 and 16 colours keep the palette.
TEST(TerminalColours, PaletteFollowsTheTerminalAndTheSetting) {
  EXPECT_EQ(ChoosePalette(8, false, nullptr), Palette::kTerminal);
  EXPECT_EQ(ChoosePalette(16, false, nullptr), Palette::kTerminal);
  EXPECT_EQ(ChoosePalette(256, false, nullptr), Palette::kVga256);
  EXPECT_EQ(ChoosePalette(256, false, "vga"), Palette::kVga256);
  EXPECT_EQ(ChoosePalette(0x1000000, false, nullptr), Palette::kVgaDirect);
  EXPECT_EQ(ChoosePalette(256, true, nullptr), Palette::kVgaDirect);
  EXPECT_EQ(ChoosePalette(256, false, "terminal"), Palette::kTerminal);
  EXPECT_EQ(ChoosePalette(0x1000000, true, "terminal"), Palette::kTerminal);
}

TEST(TerminalColours, VgaValuesOfTheTextColours) {
  struct ColourCase {
    int programColour;
    int index256;
    int rgb;
  };
  const ColourCase cases[] = {
      {0, 16, 0x000000},  {1, 19, 0x0000AA},   {3, 37, 0x00AAAA},
      {6, 130, 0xAA5500}, {7, 248, 0xAAAAAA},  {8, 240, 0x555555},
      {11, 87, 0x55FFFF}, {14, 227, 0xFFFF55}, {15, 231, 0xFFFFFF},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.programColour);
    const int terminal = TerminalColour(c.programColour);
    EXPECT_EQ(PaletteColour(terminal, Palette::kVga256), c.index256);
    EXPECT_EQ(PaletteColour(terminal, Palette::kVgaDirect), c.rgb);
    EXPECT_EQ(PaletteColour(terminal, Palette::kTerminal), terminal);
  }
}

// Each 256-colour index is the colour of that set nearest to the VGA value.
TEST(TerminalColours, Vga256IndicesAreTheNearestColours) {
  auto rgbOf = [](int index) {
    if (index >= 232) {
      const int grey = 8 + 10 * (index - 232);
      return (grey << 16) | (grey << 8) | grey;
    }
    const int levels[6] = {0, 95, 135, 175, 215, 255};
    const int n = index - 16;
    return (levels[n / 36] << 16) | (levels[n / 6 % 6] << 8) | levels[n % 6];
  };
  auto distance = [](int a, int b) {
    int sum = 0;
    for (int shift : {16, 8, 0}) {
      const int d = ((a >> shift) & 255) - ((b >> shift) & 255);
      sum += d * d;
    }
    return sum;
  };
  for (int terminal = 0; terminal < 16; ++terminal) {
    SCOPED_TRACE(terminal);
    const int rgb = PaletteColour(terminal, Palette::kVgaDirect);
    const int chosen = PaletteColour(terminal, Palette::kVga256);
    for (int index = 16; index < 256; ++index)
      EXPECT_LE(distance(rgbOf(chosen), rgb), distance(rgbOf(index), rgb)) << index;
  }
}

}  // namespace
}  // namespace lexi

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
      {7, 0, false, false, false},   // normal text
      {15, 0, true, false, false},   // bright text
      {8, 0, true, false, false},    // dark grey on black is still seen
      {0, 7, false, true, false},    // dark on light: reverse video
      {0, 1, false, true, false},    // the panel text on a monochrome display
      {15, 3, false, true, false},   // a cleared screen
      {15, 1, false, true, false},   // a frame
      {0, 0, false, false, true},    // black on black shows nothing
      {3, 3, false, true, true},     // nor does any colour on itself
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

}  // namespace
}  // namespace lexi

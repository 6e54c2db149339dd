// The output codes read from real terminal descriptions, and the glyph bytes
// of the locale.
#include "terminal/terminfo_codes.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "console/cp437.h"
#include "terminal/terminal_description.h"

namespace lexi {
namespace {

using testing::TerminalDescription;

// LEXIVANTA_COLOURS set (or unset) while the object lives.
class ColoursSetting {
 public:
  // Null removes the variable instead of setting it empty, so a value inherited from the
  // environment cannot steer a case that wants none. The codes must be loaded while this object
  // lives.
  explicit ColoursSetting(const char* value) {
    if (value) setenv("LEXIVANTA_COLOURS", value, 1);
    else
      unsetenv("LEXIVANTA_COLOURS");
  }
  ~ColoursSetting() { unsetenv("LEXIVANTA_COLOURS"); }
};

// A direct-colour type as xterm-direct describes one (that entry is not
// always installed).
constexpr const char* kDirectColourType =
    "lexi-direct|direct colours,\n"
    "\tcols#80, lines#25, colors#0x1000000, pairs#0x10000, RGB,\n"
    "\tclear=\\E[H\\E[2J, cup=\\E[%i%p1%d;%p2%dH,\n"
    "\tsetab=\\E[%?%p1%{8}%<%t4%p1%d%e48\\:2\\:\\:%p1%{65536}%/%d\\:%p1%{256}%/"
    "%{255}%&%d\\:%p1%{255}%&%d%;m,\n"
    "\tsetaf=\\E[%?%p1%{8}%<%t3%p1%d%e38\\:2\\:\\:%p1%{65536}%/%d\\:%p1%{256}%/"
    "%{255}%&%d\\:%p1%{255}%&%d%;m,\n";

// One terminal type with one value of the setting, null meaning unset, and the exact bytes
// expected for two colours. Empty strings stand for a terminal without colours.
struct ColourCase {
  const char* type;
  const char* setting;
  ColourDepth depth;
  std::string whiteText;   // foreground of terminal colour 15 (7 on 8 colours)
  std::string blueGround;  // background of terminal colour 4
};

TEST(TerminfoCodes, ColoursByTheTerminalAndTheSetting) {
  // Without the setting, 256-colour types get fixed entries of the colour cube: 231 = 16 + 36*5 +
  // 6*5 + 5 is white, and 19 = 16 + 3 is a blue near the 170 sent in direct colour. With
  // "terminal" the terminal's own colours are used: 97 = 90 + 7 and 44 = 40 + 4. The direct type
  // takes one packed number: 170 is not below 8, so it splits into 0, 0 and 170.
  const ColourCase cases[] = {
      {"xterm-256color", nullptr, ColourDepth::kSixteen, "\x1B[38;5;231m", "\x1B[48;5;19m"},
      {"tmux-256color", nullptr, ColourDepth::kSixteen, "\x1B[38;5;231m", "\x1B[48;5;19m"},
      {"xterm-256color", "terminal", ColourDepth::kSixteen, "\x1B[97m", "\x1B[44m"},
      {"lexi-direct", nullptr, ColourDepth::kSixteen, "\x1B[38:2::255:255:255m",
       "\x1B[48:2::0:0:170m"},
      {"xterm", nullptr, ColourDepth::kEight, "\x1B[37m", "\x1B[44m"},
      {"vt100", nullptr, ColourDepth::kNone, "", ""},
  };
  // Compiled before the loop and kept until after it, since the lexi-direct case looks its type up
  // by name.
  testing::PrivateTerminfo terminfo(kDirectColourType);
  ASSERT_TRUE(terminfo.compiled());
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.setting ? " terminal" : ""));
    ColoursSetting setting(c.setting);
    TerminalDescription description(c.type);
    ASSERT_TRUE(description.ok());
    const OutputCodes codes = LoadOutputCodes();
    EXPECT_EQ(codes.depth, c.depth);
    // Eight colours have no bright white, so index 7 is checked there (37 = 30 + 7). The type
    // without colours is checked at 15 like the others and must give an empty string.
    const int white = c.depth == ColourDepth::kEight ? 7 : 15;
    EXPECT_EQ(codes.foreground[white], c.whiteText);
    EXPECT_EQ(codes.background[4], c.blueGround);
  }
}

TEST(TerminfoCodes, ScreenKeypadAndMargins) {
  {
    TerminalDescription description("xterm-256color");
    ASSERT_TRUE(description.ok());
    const OutputCodes codes = LoadOutputCodes();
    // Searched for and not compared whole, because a description may put further controls around
    // the alternate-screen switch.
    EXPECT_NE(codes.enterScreen.find("\x1B[?1049h"), std::string::npos);
    EXPECT_NE(codes.leaveScreen.find("\x1B[?1049l"), std::string::npos);
    EXPECT_EQ(codes.keypadNumeric, "\x1B[?1l\x1B>");
    EXPECT_TRUE(codes.backgroundErase);
    EXPECT_FALSE(codes.lastCellScrolls);
    EXPECT_EQ(codes.moveTo(0, 0), "\x1B[1;1H");
    // moveTo counts from zero; the %i in the cup capability adds one to both values, so (24, 79)
    // becomes row 25, column 80.
    EXPECT_EQ(codes.moveTo(24, 79), "\x1B[25;80H");
  }
  {
    TerminalDescription description("linux");
    ASSERT_TRUE(description.ok());
    const OutputCodes codes = LoadOutputCodes();
    EXPECT_EQ(codes.enterScreen, "");  // no alternate screen: cleared at the end
    EXPECT_EQ(codes.leaveScreen, "");
  }
  {
    TerminalDescription description("tmux-256color");
    ASSERT_TRUE(description.ok());
    EXPECT_FALSE(LoadOutputCodes().backgroundErase);  // the margin is written as blanks
  }
}

// A repeat control of another form than the character first (so that what
// follows it could not repeat a character of several bytes).
constexpr const char* kOddRepeatType =
    "lexi-oddrep|repeat count first,\n"
    "\tcols#80, lines#25, clear=\\E[H\\E[2J, cup=\\E[%i%p1%d;%p2%dH,\n"
    "\trep=\\E[%p2%d;%p1%db,\n";

TEST(TerminfoCodes, CountedControlsWhereTheDescriptionListsThem) {
  testing::PrivateTerminfo terminfo(kOddRepeatType);
  ASSERT_TRUE(terminfo.compiled());
  {
    TerminalDescription description("xterm-256color");
    ASSERT_TRUE(description.ok());
    const OutputCodes codes = LoadOutputCodes();
    // A control the description does not list is left empty, as the tmux block below shows, so
    // each one is tested before it is called.
    ASSERT_TRUE(codes.eraseCharacters && codes.repeatLast && codes.moveRight && codes.moveLeft &&
                codes.moveToColumn);
    EXPECT_EQ(codes.eraseCharacters(12), "\x1B[12X");
    EXPECT_EQ(codes.repeatLast(80), "\x1B[79b");  // after the character: 80 in all
    EXPECT_EQ(codes.moveRight(3), "\x1B[3C");
    // A single step left is the one-byte backspace and not the four bytes of ESC [ 1 D; from a
    // count such as 4 the parameter form is expected.
    EXPECT_EQ(codes.moveLeft(1), "\b");
    EXPECT_EQ(codes.moveLeft(4), "\x1B[4D");
    EXPECT_EQ(codes.moveToColumn(0), "\x1B[1G");
  }
  {
    TerminalDescription description("tmux-256color");
    ASSERT_TRUE(description.ok());
    const OutputCodes codes = LoadOutputCodes();
    EXPECT_FALSE(codes.eraseCharacters);
    EXPECT_FALSE(codes.repeatLast);
    ASSERT_TRUE(codes.moveRight);
    EXPECT_EQ(codes.moveRight(2), "\x1B[2C");
  }
  {
    // This type does list rep, but with the count ahead of the character: 80 times 'x' would come
    // out as ESC [80;120b, with no leading character to split off. It must therefore count as
    // having no repeat. It lists no control for moving left either, so moveLeft is empty too.
    TerminalDescription description("lexi-oddrep");
    ASSERT_TRUE(description.ok());
    const OutputCodes codes = LoadOutputCodes();
    EXPECT_FALSE(codes.repeatLast);
    EXPECT_FALSE(codes.moveLeft);
  }
}

// Terminfo marks delays as $<...>, which must not reach the terminal as text. Both the plain and
// the flagged form vanish, an unclosed mark is dropped to the end of the string, and null, which
// stands for an absent capability, gives an empty string.
TEST(TerminfoCodes, PaddingIsLeftOut) {
  EXPECT_EQ(WithoutPadding("\x1B[H$<5>\x1B[J$<2*/>"), "\x1B[H\x1B[J");
  EXPECT_EQ(WithoutPadding("ab$<"), "ab");
  EXPECT_EQ(WithoutPadding(nullptr), "");
}

TEST(TerminfoCodes, GlyphBytesInUtf8AndFromTheLineDrawingSet) {
  const char* previous = std::setlocale(LC_CTYPE, nullptr);
  // Copied because a later setlocale call may overwrite the string it returned. The locale belongs
  // to the whole process, so it is put back at the end for the tests that follow.
  const std::string saved = previous ? previous : "C";
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  GlyphTable glyphs;
  for (int b = 0; b < 256; ++b)
    glyphs[b] =
        ShownGlyph{static_cast<wchar_t>(Cp437ToUnicode(static_cast<std::uint8_t>(b))), false};
  // Replaces the horizontal line of CP437 by 'q', its letter in the line-drawing set. The flag has
  // to survive into the byte table, or the cell would show a plain q.
  glyphs[0xC4] = ShownGlyph{L'q', true};
  const GlyphBytesTable bytes = GlyphBytesOf(glyphs);
  EXPECT_EQ(bytes['A'].bytes, "A");
  EXPECT_EQ(bytes[0xC9].bytes, "\xE2\x95\x94");  // ╔
  EXPECT_EQ(bytes[0xA4].bytes, "\xC3\xB1");      // ñ
  EXPECT_EQ(bytes[0xC4].bytes, "q");
  EXPECT_TRUE(bytes[0xC4].lineDrawing);
  EXPECT_FALSE(bytes[0xC9].lineDrawing);
  std::setlocale(LC_CTYPE, saved.c_str());
}

}  // namespace
}  // namespace lexi

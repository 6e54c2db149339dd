// How each CP437 byte is shown: by the locale's character set, the
// terminal's line-drawing set, or a plain letter.
#include "terminal/terminal_glyphs.h"

// The curses headers read this macro when they are included, so it has to stand before
// terminal_description.h, which brings them in. Defined later, it would not make them declare the
// wide-character functions.
#define NCURSES_WIDECHAR 1
#include <unistd.h>
#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <fstream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "print_screens/printer_output.h"
#include "support/harness.h"
#include "terminal/terminal_description.h"

namespace lexi {
namespace {

using P = LinePiece;

struct StandInCase {
  const char* name;
  const char* character;  // UTF-8 (control bytes stand for the CP437 symbols)
  LinePiece piece;
  bool doubled;
  char plain;
};

// Doubled is true just for pieces whose lines are all double; a corner or tee that mixes both
// kinds counts as single. Several characters may share a piece, as the full and the half block do.
// Accented letters keep their case: ñ becomes n and Ñ becomes N.
const StandInCase kStandInCases[] = {
    {"a acute", "á", P::kNone, false, 'a'},
    {"e acute", "é", P::kNone, false, 'e'},
    {"i acute", "í", P::kNone, false, 'i'},
    {"o acute", "ó", P::kNone, false, 'o'},
    {"u acute", "ú", P::kNone, false, 'u'},
    {"u diaeresis", "ü", P::kNone, false, 'u'},
    {"n tilde", "ñ", P::kNone, false, 'n'},
    {"capital n tilde", "Ñ", P::kNone, false, 'N'},
    {"capital e acute", "É", P::kNone, false, 'E'},
    {"c cedilla", "ç", P::kNone, false, 'c'},
    {"inverted question mark", "¿", P::kNone, false, '?'},
    {"inverted exclamation mark", "¡", P::kNone, false, '!'},
    {"sharp s", "ß", P::kNone, false, 's'},
    {"greek pi is a letter", "π", P::kNone, false, 'p'},
    {"plain letter", "A", P::kNone, false, 'A'},
    {"double horizontal", "═", P::kHorizontal, true, '='},
    {"double vertical", "║", P::kVertical, true, '|'},
    {"double top left", "╔", P::kTopLeft, true, '+'},
    {"double top right", "╗", P::kTopRight, true, '+'},
    {"double bottom left", "╚", P::kBottomLeft, true, '+'},
    {"double bottom right", "╝", P::kBottomRight, true, '+'},
    {"double tee right", "╠", P::kTeeRight, true, '+'},
    {"double tee left", "╣", P::kTeeLeft, true, '+'},
    {"double tee down", "╦", P::kTeeDown, true, '+'},
    {"double tee up", "╩", P::kTeeUp, true, '+'},
    {"double cross", "╬", P::kCross, true, '+'},
    {"horizontal", "─", P::kHorizontal, false, '-'},
    {"vertical", "│", P::kVertical, false, '|'},
    {"top left", "┌", P::kTopLeft, false, '+'},
    {"top right", "┐", P::kTopRight, false, '+'},
    {"bottom left", "└", P::kBottomLeft, false, '+'},
    {"bottom right", "┘", P::kBottomRight, false, '+'},
    {"tee right", "├", P::kTeeRight, false, '+'},
    {"tee left", "┤", P::kTeeLeft, false, '+'},
    {"tee down", "┬", P::kTeeDown, false, '+'},
    {"tee up", "┴", P::kTeeUp, false, '+'},
    {"cross", "┼", P::kCross, false, '+'},
    {"mixed corner is drawn single", "╒", P::kTopLeft, false, '+'},
    {"mixed tee is drawn single", "╟", P::kTeeRight, false, '+'},
    {"full block", "█", P::kBlock, false, '#'},
    {"half block", "▀", P::kBlock, false, '#'},
    {"light shade", "░", P::kShade, false, ':'},
    {"degree", "°", P::kDegree, false, 'o'},
    {"plus-minus", "±", P::kPlusMinus, false, '+'},
    {"pound", "£", P::kPound, false, 'L'},
    {"arrow up", "\x18", P::kArrowUp, false, '^'},
    {"smiling face", "\x01", P::kNone, false, 'o'},
};

// Gives the CP437 byte of a single character, for use as a table index. The cast matters where
// char is signed: á is byte 0xA0, which has to become 160 and not a negative number. A text that
// does not convert to exactly one byte fails the expectation, and an empty result gives 0.
std::uint8_t ByteOf(const char* utf8) {
  const std::string cp437 = Utf8ToCp437(utf8);
  EXPECT_EQ(cp437.size(), 1u) << utf8;
  return static_cast<std::uint8_t>(cp437.empty() ? 0 : cp437[0]);
}

TEST(TerminalGlyphs, StandInsOfTheTable) {
  for (const StandInCase& c : kStandInCases) {
    SCOPED_TRACE(c.name);
    const GlyphStandIn standIn = StandInFor(ByteOf(c.character));
    EXPECT_EQ(standIn.piece, c.piece);
    EXPECT_EQ(standIn.doubled, c.doubled);
    EXPECT_EQ(standIn.plain, c.plain);
  }
}

// A plain stand-in is one printable ASCII character, a question mark only
// for the inverted one, and a letter for every letter; every box-drawing
// byte is a line of the line-drawing set.
TEST(TerminalGlyphs, EveryByteHasAPrintableStandIn) {
  // iswalpha below goes by LC_CTYPE. In the C locale it need not know letters such as é or π, and
  // their check would be skipped without a failure.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const auto b = static_cast<std::uint8_t>(byte);
    const GlyphStandIn standIn = StandInFor(b);
    // Space to tilde is the printable ASCII range, 32 to 126.
    EXPECT_GE(standIn.plain, ' ');
    EXPECT_LE(standIn.plain, '~');
    if (standIn.plain == '?') {
      EXPECT_TRUE(b == '?' || b == ByteOf("¿"));
    }
    const char32_t code = Cp437ToUnicode(b);
    // A letter must be replaced by a letter, not by a sign: π may become p but not a plus. The
    // cast to unsigned char is needed because isalpha is undefined for negative values other than
    // EOF.
    if (std::iswalpha(static_cast<wint_t>(code))) {
      EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(standIn.plain)));
    }
    // This is Unicode's box-drawing block. The two comparisons need the line pieces to stand
    // together in the enumeration, from kHorizontal to kCross, so a new piece that is not a line
    // must go outside that range. Blocks and shades begin at 0x2580 and are not tested here.
    if (code >= 0x2500 && code <= 0x257F) {
      EXPECT_GE(standIn.piece, P::kHorizontal);
      EXPECT_LE(standIn.piece, P::kCross);
    }
    // Printable ASCII stands for itself and is not drawn as a piece. Byte 127 is left out because
    // CP437 shows a symbol there, as it does for the bytes below 32.
    if (byte >= 32 && byte < 127) {
      EXPECT_EQ(standIn.plain, static_cast<char>(byte));
      EXPECT_EQ(standIn.piece, P::kNone);
    }
  }
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_CTYPE, "C");
}

// The letters of Spanish texts read the same on the screen as on a plain
// printer.
TEST(TerminalGlyphs, SpanishLettersAgreeWithThePlainPrinter) {
  for (const char* letter : {"á", "é", "í", "ó", "ú", "ü", "ñ", "¿"}) {
    SCOPED_TRACE(letter);
    const std::uint8_t byte = ByteOf(letter);
    EXPECT_EQ(std::string(1, StandInFor(byte).plain),
              PlainLetters(std::string(1, static_cast<char>(byte))));
  }
}

// A fake terminal: each piece drawn as a letter of its own (capital when
// double), or no line-drawing set at all.
std::optional<ShownGlyph> FakePiece(LinePiece piece, bool doubled) {
  // The piece's number is added to the base letter, so a piece numbered 2 would give c when single
  // and C when double. It answers for kNone too, so a letter such as ñ comes out right only if
  // ChooseGlyphs does not use a piece for it.
  const wchar_t letter = (doubled ? L'A' : L'a') + static_cast<wchar_t>(piece);
  return ShownGlyph{letter, true};
}
// An empty result means the terminal cannot draw the piece, which leaves the plain character as
// the last choice.
std::optional<ShownGlyph> NoPiece(LinePiece, bool) { return std::nullopt; }
bool HoldsAll(char32_t) { return true; }
// These limits stand in for a locale's character set: codes 0 to 127 here and 0 to 255 for Latin-1
// below.
bool HoldsAscii(char32_t code) { return code < 128; }
bool HoldsLatin1(char32_t code) { return code < 256; }

// The flag in ShownGlyph tells an ordinary character from one of the line-drawing set. Without it,
// a plain q and a horizontal line sent as q would compare equal.
ShownGlyph Plain(wchar_t c) { return ShownGlyph{c, false}; }
// The dereference needs FakePiece to return a value for every piece, which it does.
ShownGlyph Drawn(LinePiece piece, bool doubled) { return *FakePiece(piece, doubled); }

TEST(TerminalGlyphs, ALocaleThatHoldsEveryGlyphShowsThemAll) {
  // The line-drawing set offers every piece here, even double ones, so the test also shows that a
  // character held by the locale goes before a drawn one.
  const GlyphTable table = ChooseGlyphs({HoldsAll, FakePiece, true});
  for (int byte = 0; byte < 256; ++byte)
    EXPECT_EQ(table[byte],
              Plain(static_cast<wchar_t>(Cp437ToUnicode(static_cast<std::uint8_t>(byte)))))
        << byte;
}

// One character looked up in the table made from the given sources, with the glyph it must be
// shown as.
struct ChoiceCase {
  const char* name;
  GlyphSources sources;
  const char* character;
  ShownGlyph shown;
};

TEST(TerminalGlyphs, ChoosesByLocaleThenLineDrawingThenPlainLetter) {
  // The last member tells whether double lines may be asked for. FakePiece could draw them in any
  // case, so with false here a small letter for ═ shows that ChooseGlyphs itself went over to the
  // single piece.
  const GlyphSources ascii{HoldsAscii, FakePiece, false};
  const GlyphSources asciiDouble{HoldsAscii, FakePiece, true};
  const GlyphSources latin1{HoldsLatin1, FakePiece, false};
  const GlyphSources bare{HoldsAscii, NoPiece, false};
  const ChoiceCase cases[] = {
      {"ascii: letter", ascii, "n", Plain(L'n')},
      {"ascii: n tilde", ascii, "ñ", Plain(L'n')},
      {"ascii: inverted question mark", ascii, "¿", Plain(L'?')},
      {"ascii: double line drawn single", ascii, "═", Drawn(P::kHorizontal, false)},
      {"ascii: double corner drawn single", ascii, "╔", Drawn(P::kTopLeft, false)},
      {"ascii: single line", ascii, "─", Drawn(P::kHorizontal, false)},
      {"ascii: block", ascii, "█", Drawn(P::kBlock, false)},
      {"double lines: double line", asciiDouble, "═", Drawn(P::kHorizontal, true)},
      {"double lines: double tee", asciiDouble, "╠", Drawn(P::kTeeRight, true)},
      {"double lines: single line", asciiDouble, "│", Drawn(P::kVertical, false)},
      {"double lines: mixed corner", asciiDouble, "╕", Drawn(P::kTopRight, false)},
      {"latin-1: a acute as itself", latin1, "á", Plain(L'\u00E1')},
      {"latin-1: n tilde as itself", latin1, "ñ", Plain(L'\u00F1')},
      {"latin-1: inverted question mark", latin1, "¿", Plain(L'\u00BF')},
      {"latin-1: degree as itself", latin1, "°", Plain(L'\u00B0')},
      {"latin-1: double line drawn", latin1, "║", Drawn(P::kVertical, false)},
      {"latin-1: greek letter plain", latin1, "Σ", Plain(L'S')},
      {"no line drawing: double line", bare, "═", Plain(L'=')},
      {"no line drawing: double vertical", bare, "║", Plain(L'|')},
      {"no line drawing: corner", bare, "╝", Plain(L'+')},
      {"no line drawing: shade", bare, "▒", Plain(L'#')},
  };
  // Two Latin-1 cases show the order. The degree sign is U+00B0, or 176, below 256, so it is shown
  // as itself although it has a piece. Σ is U+03A3, or 931, which the locale does not hold; it has
  // no piece either, so it ends as a plain S.
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChooseGlyphs(c.sources)[ByteOf(c.character)], c.shown);
  }
}

// Whatever the locale and the terminal, no letter and no box is shown as
// a question mark.
TEST(TerminalGlyphs, NoLetterOrBoxBecomesAQuestionMark) {
  for (const GlyphSources& sources :
       {GlyphSources{HoldsAscii, NoPiece, false}, GlyphSources{HoldsAscii, FakePiece, false},
        GlyphSources{HoldsLatin1, NoPiece, false}}) {
    const GlyphTable table = ChooseGlyphs(sources);
    for (int byte = 0; byte < 256; ++byte) {
      // The question mark itself and the inverted one, bytes 63 and 168, are the two that may be
      // shown this way.
      if (byte == '?' || byte == ByteOf("¿")) continue;
      EXPECT_NE(table[byte], Plain(L'?')) << byte;
    }
  }
}

// Sets LC_CTYPE for one test and puts "C" back.
class LocaleScope {
 public:
  // setlocale returns null and leaves the locale as it was when the name is unknown. A test should
  // therefore assert set() before it relies on the locale.
  explicit LocaleScope(const char* name) : set_(std::setlocale(LC_CTYPE, name) != nullptr) {}
  // This goes back to C and not to the locale found at the start, so scopes must follow one
  // another and not be nested: an inner one would end the outer one's locale early.
  ~LocaleScope() { std::setlocale(LC_CTYPE, "C"); }
  bool set() const { return set_; }

 private:
  bool set_;
};

// The inner blocks end the first scope before the second begins. LocaleHolds is given just the
// code and answers for the locale set at that moment. A character must also fit one column, so
// U+4E2D is refused although UTF-8 can encode it.
TEST(TerminalGlyphs, LocaleHoldsFollowsTheCharacterSet) {
  {
    LocaleScope locale("C");
    ASSERT_TRUE(locale.set());
    EXPECT_TRUE(LocaleHolds(U'n'));
    EXPECT_FALSE(LocaleHolds(U'\u00F1'));  // ñ
    EXPECT_FALSE(LocaleHolds(U'\u2550'));  // ═
  }
  {
    LocaleScope locale("C.UTF-8");
    ASSERT_TRUE(locale.set());
    EXPECT_TRUE(LocaleHolds(U'\u00F1'));
    EXPECT_TRUE(LocaleHolds(U'\u2550'));
    EXPECT_FALSE(LocaleHolds(U'\u4E2D'));  // two columns wide
  }
}

using testing::TerminalDescription;

// TerminalGlyphs takes no arguments: the locale and the terminal must both be set up before the
// call and stay so until the table is made.
TEST(TerminalGlyphs, AUtf8TerminalShowsEveryGlyphAsToday) {
  LocaleScope locale("C.UTF-8");
  ASSERT_TRUE(locale.set());
  TerminalDescription screen("xterm");
  ASSERT_TRUE(screen.ok());
  const GlyphTable table = TerminalGlyphs();
  for (int byte = 0; byte < 256; ++byte)
    EXPECT_EQ(table[byte],
              Plain(static_cast<wchar_t>(Cp437ToUnicode(static_cast<std::uint8_t>(byte)))))
        << byte;
}

// Terminal types of our own: one with double lines in its line-drawing set,
// one without any.
constexpr const char* kLineDrawingTypes =
    "lexi-double|line-drawing with double lines,\n"
    "\tcols#80, lines#25, clear=\\E[H\\E[J, cup=\\E[%i%p1%d;%p2%dH,\n"
    "\tsmacs=^N, rmacs=^O,\n"
    "\tacsc=jjkkllmmnnqqttuuvvwwxxAABBCCDDEEFFGGHHIIRRYY,\n"
    "lexi-plain|no line-drawing set,\n"
    "\tcols#80, lines#25, clear=\\E[H\\E[J, cup=\\E[%i%p1%d;%p2%dH,\n";

struct ShownCase {
  const char* character;  // UTF-8
  ShownGlyph shown;
};

// A terminal type and the characters to look up in the one table made for it.
struct TerminalCase {
  const char* type;
  std::vector<ShownCase> shown;
};

// In the C locale, by the terminal's line-drawing set.
TEST(TerminalGlyphs, ACLocaleDrawsFromTheTerminalsLineDrawingSet) {
  // In acsc each pair names a piece and then the character sent for it. The lexi-double type maps
  // each name to itself, so the expected letters are the names: q and x for single lines, R and Y
  // for double ones, C for the double top left corner. The mixed corner ╒ still gives the single
  // l. The lexi-plain type has no acsc, so each line falls back to ASCII.
  const TerminalCase cases[] = {
      // vt100 has single lines only: the double frame is drawn with them,
      // and it has no solid block.
      {"vt100",
       {{"═", {L'q', true}},
        {"║", {L'x', true}},
        {"╔", {L'l', true}},
        {"╝", {L'j', true}},
        {"╠", {L't', true}},
        {"─", {L'q', true}},
        {"█", Plain(L'#')},
        {"ñ", Plain(L'n')},
        {"á", Plain(L'a')},
        {"A", Plain(L'A')}}},
      {"lexi-double",
       {{"═", {L'R', true}},
        {"║", {L'Y', true}},
        {"╔", {L'C', true}},
        {"╝", {L'A', true}},
        {"╠", {L'F', true}},
        {"─", {L'q', true}},
        {"╒", {L'l', true}}}},
      {"lexi-plain",
       {{"═", Plain(L'=')},
        {"║", Plain(L'|')},
        {"╔", Plain(L'+')},
        {"─", Plain(L'-')},
        {"ü", Plain(L'u')}}},
  };
  LocaleScope locale("C");
  // This must come before any TerminalDescription below, because setupterm looks in the folder
  // named by TERMINFO when it is called.
  testing::PrivateTerminfo terminfo(kLineDrawingTypes);
  // Fails here if tic could not be run or refused the source, before the missing types could look
  // like a fault in the glyphs.
  ASSERT_TRUE(terminfo.compiled());
  for (const TerminalCase& c : cases) {
    SCOPED_TRACE(c.type);
    // Made anew for each type and released at the end of the round, so each table is built from
    // its own terminal.
    TerminalDescription screen(c.type);
    ASSERT_TRUE(screen.ok());
    const GlyphTable table = TerminalGlyphs();
    for (const ShownCase& shown : c.shown)
      EXPECT_EQ(table[ByteOf(shown.character)], shown.shown) << shown.character;
  }
}

}  // namespace
}  // namespace lexi

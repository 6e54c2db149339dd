// Texts between UTF-8 and a list's CP437: what can be stored, what the entry
// editor types, and how texts are shown in one-line messages.
#include "import/list_text.h"

#include <gtest/gtest.h>

#include "support/cli_rig.h"

namespace lexi::cli {
namespace {

using testing::Cp;

TEST(ListText, ConvertsWhatAListCanHold) {
  struct Stored {
    std::string utf8;
    std::string cp437;
  };
  const std::vector<Stored> stored = {
      {"house", "house"},
      {"  casa  ", "casa"},   // blanks at either end dropped
      {"   ", ""},            // blanks only: empty
      {"árbol", "\xA0rbol"},  // two-byte UTF-8
      {"¿qué?", "\xA8qu\x82?"},
      {"Ñandú ü",
       "\xA5"
       "and\xA3 \x81"},
      {"½ ░ ≡", "\xAB \xB0 \xF0"},  // three-byte UTF-8, CP437 symbols
      {"a\u00A0b",
       "a\xFF"
       "b"},  // a no-break blank is a character
  };
  for (const Stored& s : stored) {
    SCOPED_TRACE(s.utf8);
    std::string problem;
    const std::optional<std::string> text = ListText(s.utf8, problem);
    ASSERT_TRUE(text.has_value()) << problem;
    EXPECT_EQ(*text, s.cp437);
  }
}

TEST(ListText, RefusesWhatAListCannotHold) {
  struct Refused {
    std::string utf8;
    std::string problem;
  };
  const std::vector<Refused> refused = {
      {"a,b", "a comma inside a text"},
      {"\"hi\" she said", "a double quote at the start of a text"},
      {"  \"hi\"", "a double quote at the start of a text"},
      {"a\tb", "the control character U+0009, which a list cannot hold"},
      {"a\rb", "the control character U+000D, which a list cannot hold"},
      {"a\x7F", "the control character U+007F, which a list cannot hold"},
      {"Ángel", "the letter Á (A with an acute accent), which a list cannot hold"},
      {"€", "the euro sign €, which a list cannot hold"},
      {"\xF0\x9F\x98\x80", "the character \xF0\x9F\x98\x80 (U+1F600), which a list cannot hold"},
      {"\xC2\x85", "the control character U+0085, which a list cannot hold"},  // a C1 control
      {"caf\xE9", "not valid UTF-8"},                                          // Latin-1
      {"\xC3", "not valid UTF-8"},                                             // cut short
      {"\x80"
       "a",
       "not valid UTF-8"},                      // stray continuation
      {"\xC0\xAF", "not valid UTF-8"},          // overlong
      {"\xE0\x80\xAF", "not valid UTF-8"},      // overlong
      {"\xED\xA0\x80", "not valid UTF-8"},      // a surrogate
      {"\xF4\x90\x80\x80", "not valid UTF-8"},  // past U+10FFFF
      {"\xC3\x28", "not valid UTF-8"},          // bad continuation
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(Printable(r.utf8));
    std::string problem;
    EXPECT_FALSE(ListText(r.utf8, problem).has_value());
    EXPECT_EQ(problem, r.problem);
  }
}

TEST(ListText, UntypableCharactersFollowTheEntryEditor) {
  struct Side {
    PairSide side;
    std::string cp437;
    std::string untypable;
  };
  const std::vector<Side> sides = {
      {PairSide::English, "Don't stop; go (now) - why? ok.", ""},
      {PairSide::Spanish, Cp("¿Por qué? (sí) - ñandú; pingüino árbol éxito ó."), ""},
      {PairSide::English, Cp("año"), "ñ"},
      {PairSide::Spanish, "d'accord", "'"},
      {PairSide::English, "R2D2!", "2, !"},
      {PairSide::Spanish, Cp("ÉÑÜÇ ä"), "É, Ñ, Ü, Ç, ä"},
      {PairSide::Spanish, Cp("¡hola!"), "¡, !"},
      {PairSide::English, "1, 2, 1", "1, ,, 2"},
  };
  for (const Side& s : sides) {
    SCOPED_TRACE(s.cp437);
    const std::string found = SeparatedCharacters(UntypableCharacters(s.side, s.cp437));
    EXPECT_EQ(found, s.untypable);
  }
}

TEST(ListText, ExportedTextKeepsOrBlanksTabsAndLineEnds) {
  EXPECT_EQ(ExportedText(Cp("niño"), false), "niño");
  EXPECT_EQ(ExportedText("a\tb\r\nc", false), "a\tb\r\nc");
  EXPECT_EQ(ExportedText("a\tb\r\nc", true), "a b  c");
  EXPECT_EQ(ExportedText("\x01\xDB", false), "☺█");  // other bytes as their glyphs
  EXPECT_TRUE(HoldsTabOrLineEnd("a\nb"));
  EXPECT_FALSE(HoldsTabOrLineEnd(Cp("árbol")));
}

TEST(ListText, PrintableKeepsAMessageOnOneLine) {
  EXPECT_EQ(Printable("¿qué?"), "¿qué?");
  EXPECT_EQ(Printable("a\tb\nc\rd"), "a\\tb\\nc\\rd");
  EXPECT_EQ(Printable("caf\xE9\x01"), "caf\\xE9\\x01");
  // The C1 controls too (U+009B opens a control sequence on many terminals);
  // the letters after them in Latin-1's range stay.
  EXPECT_EQ(Printable("a\xC2\x9B"
                      "2J\xC2\x80\xC2\x9F\xC2\xA0\xC3\xB1"),
            "a\\u009B2J\\u0080\\u009F\xC2\xA0\xC3\xB1");
}

}  // namespace
}  // namespace lexi::cli

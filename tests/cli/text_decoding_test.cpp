// The pieces an import reads with: encodings, a flashcard program's header
// lines and HTML, typographic characters and their names.
#include <gtest/gtest.h>

#include "import/flashcard_notes.h"
#include "import/text_decoding.h"
#include "import/typographic.h"

namespace lexi::cli {
namespace {

TEST(TextDecoding, EachEncodingAsItsOwnCharacters) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<TextEncoding> encoding;
    std::string utf8;
    bool guessed;
  };
  const std::vector<Case> cases = {
      {"UTF-8 as it is", "árbol", std::nullopt, "árbol", false},
      {"a byte order mark left out", "\xEF\xBB\xBF" "a", std::nullopt, "a", false},
      {"not UTF-8: Windows-1252", "\xE1\xF1\xBF\x80\x93\x94\x85", std::nullopt, "áñ¿€“”…", true},
      {"Windows-1252 forced on UTF-8 bytes", "\xC3\xA1", TextEncoding::Windows1252, "Ã¡", false},
      {"latin-1 keeps 80 to 9F as controls", "\x80\xE9", TextEncoding::Latin1, "\u0080é", false},
      {"Windows-1252's unused bytes become controls", "\x81\x9D", TextEncoding::Windows1252,
       "\u0081\u009D", false},
      {"UTF-8 forced keeps bad bytes", "caf\xE9", TextEncoding::Utf8, "caf\xE9", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedText decoded = DecodeText(c.bytes, c.encoding);
    EXPECT_EQ(decoded.utf8, c.utf8);
    EXPECT_EQ(decoded.readAsWindows1252, c.guessed);
  }
  EXPECT_EQ(EncodingNamed("UTF-8"), TextEncoding::Utf8);
  EXPECT_EQ(EncodingNamed("CP1252"), TextEncoding::Windows1252);
  EXPECT_EQ(EncodingNamed("iso-8859-1"), TextEncoding::Latin1);
  EXPECT_EQ(EncodingNamed("utf-16"), std::nullopt);
  EXPECT_TRUE(IsUtf16("\xFF\xFE"));
  EXPECT_TRUE(IsUtf16("\xFE\xFF"));
  EXPECT_FALSE(IsUtf16("\xEF\xBB\xBF"));
}

TEST(FlashcardNotes, HeaderLinesObeyedOrSkipped) {
  const NotesHeader header = ReadNotesHeader(
      "#separator:Pipe\n#html:TRUE\n#deck:Inglés\n#notetype column:1\n#tags column:4\n"
      "#columns:Type|Front|Back|Tags\nbasic|a|b|t\n");
  EXPECT_EQ(header.separator, "|");
  EXPECT_TRUE(header.html);
  EXPECT_EQ(header.lines, 6);
  EXPECT_EQ(header.droppedColumns, (std::vector<int>{1, 4, 4}));
  EXPECT_EQ(AfterLines("#a:b\r\n#c:d\nx\n", 2), "x\n");
  EXPECT_EQ(ReadNotesHeader("# just a comment\nhouse,casa\n").lines, 0);
  EXPECT_EQ(ReadNotesHeader("#1: house,casa\n").lines, 0) << "an unknown key is a pair";
  EXPECT_EQ(ReadNotesHeader("#deck:Inglés\n#1: house,casa\n").lines, 1);
  EXPECT_EQ(ReadNotesHeader("house,casa\n").separator, std::nullopt);
  EXPECT_EQ(WithoutColumns({"a", "b", "c", "d"}, {1, 4}), (std::vector<std::string>{"b", "c"}));
}

TEST(FlashcardNotes, HtmlAsPlainText) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"<b>casa</b>", "casa"},
      {"one<br>two", "one two"},
      {"one<br />two", "one two"},
      {"<div>a</div><div>b</div>", " a  b "},
      {"a&nbsp;b", "a\u00A0b"},
      {"&amp;&lt;&gt;&quot;&#39;&apos;", "&<>\"''"},
      {"ni&ntilde;o &aacute;rbol &iquest;qu&eacute;?", "niño árbol ¿qué?"},
      {"&#241;&#xF1;&#XD1;", "ññÑ"},
      {"&unknown; &#0; &#xD800; & alone", "&unknown; &#0; &#xD800; & alone"},
      {"a < b", "a < b"},
  };
  for (const auto& [html, plain] : cases) {
    SCOPED_TRACE(html);
    EXPECT_EQ(PlainFromHtml(html), plain);
  }
}

TEST(Typographic, FoldedWithEachKindOnce) {
  std::vector<FoldedKind> kinds;
  EXPECT_EQ(FoldTypographic("it’s ‘x’ – “y” — z… a\u00A0b \xFF", kinds),
            "it's 'x' - \"y\" - z... a b \xFF");
  EXPECT_EQ(kinds, (std::vector<FoldedKind>{FoldedKind::Apostrophe, FoldedKind::Dash,
                                            FoldedKind::DoubleQuote, FoldedKind::Ellipsis,
                                            FoldedKind::NoBreakSpace}));
  EXPECT_EQ(CharacterName(U'€'), "the euro sign €");
  EXPECT_EQ(CharacterName(U'Á'), "the letter Á (A with an acute accent)");
  EXPECT_EQ(CharacterName(U'☺'), "the character ☺ (U+263A)");
  EXPECT_EQ(CharacterName(0x0B), "the control character U+000B");
}

}  // namespace
}  // namespace lexi::cli

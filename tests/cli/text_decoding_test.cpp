// The pieces an import reads with: encodings, a flashcard program's header
// lines and HTML, typographic characters and their names.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <set>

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

// The byte as the system's iconv decodes Windows-1252; nothing where its
// table has no character for it.
std::optional<std::string> IconvWindows1252(unsigned char byte) {
  iconv_t converter = iconv_open("UTF-8", "WINDOWS-1252");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* from = in;
  char* to = out;
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  const std::size_t converted = iconv(converter, &from, &inLeft, &to, &outLeft);
  iconv_close(converter);
  if (converted == static_cast<std::size_t>(-1)) return std::nullopt;
  return std::string(out, sizeof out - outLeft);
}

// The UTF-8 of a code point below U+0800.
std::string TwoByteUtf8(unsigned code) {
  return {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
}

TEST(TextDecoding, EveryUpperWindows1252ByteIsTheCharacterIconvGivesIt) {
  iconv_t probe = iconv_open("UTF-8", "WINDOWS-1252");
  if (probe == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "iconv has no WINDOWS-1252 here";
  iconv_close(probe);
  std::set<unsigned> withoutCharacter;
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    SCOPED_TRACE(byte);
    const std::string bytes(1, static_cast<char>(byte));
    const std::optional<std::string> expected = IconvWindows1252(static_cast<unsigned char>(byte));
    if (!expected) withoutCharacter.insert(byte);
    // A byte that codes no character becomes the control of its number.
    const std::string character = expected ? *expected : TwoByteUtf8(byte);
    EXPECT_EQ(DecodeText(bytes, TextEncoding::Windows1252).utf8, character);
    // And so it is read when the encoding is guessed.
    EXPECT_EQ(DecodeText("a" + bytes, std::nullopt).utf8, "a" + character);
    // Latin-1 is every byte as the code point of its number.
    EXPECT_EQ(DecodeText(bytes, TextEncoding::Latin1).utf8, TwoByteUtf8(byte));
  }
  EXPECT_EQ(withoutCharacter, (std::set<unsigned>{0x81, 0x8D, 0x8F, 0x90, 0x9D}));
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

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

// Every row goes through DecodeText once, either with a forced encoding or with none, and the
// text, the encoding reported and the guessed flag are compared. The Mac Roman rows turn on one
// byte between letters: 0x96 is an en dash in Windows-1252 and ñ in Mac Roman, so "ni\x96o" makes
// a word only in the second.
TEST(TextDecoding, EachEncodingAsItsOwnCharacters) {
  struct Case {
    const char* name;
    std::string bytes;
    // With no value DecodeText has to choose the encoding itself; a value forces that one, even
    // where the bytes would fit another.
    std::optional<TextEncoding> encoding;
    std::string utf8;
    TextEncoding readAs;
    // True only in rows without a forced encoding whose bytes are neither marked nor valid UTF-8
    // text: a byte order mark settles the matter, and so does a forced encoding.
    bool guessed;
  };
  const TextEncoding utf8 = TextEncoding::Utf8;
  const TextEncoding windows = TextEncoding::Windows1252;
  const TextEncoding mac = TextEncoding::MacRoman;
  const std::vector<Case> cases = {
      {"UTF-8 as it is", "árbol", std::nullopt, "árbol", utf8, false},
      {"a byte order mark left out",
       "\xEF\xBB\xBF"
       "a",
       std::nullopt, "a", utf8, false},
      {"not UTF-8: Windows-1252", "\xE1\xF1\xBF\x80\x93\x94\x85", std::nullopt, "áñ¿€“”…", windows,
       true},
      {"Windows-1252 words", "ni\xF1o;boy\ncanci\xF3n;song\n", std::nullopt,
       "niño;boy\ncanción;song\n", windows, true},
      {"an English contraction keeps Windows-1252", "it\x92s;es\n", std::nullopt, "it’s;es\n",
       windows, true},
      {"Mac Roman: ñ and ó would be dashes", "ni\x96o;boy\ncanci\x97n;song\n", std::nullopt,
       "niño;boy\ncanción;song\n", mac, true},
      {"Mac Roman: í would be an apostrophe",
       "d\x92"
       "a;day\n",
       std::nullopt, "día;day\n", mac, true},
      {"Mac Roman forced", "\x87\x8E\x92\x97\x9C\x96\x84\xC0\xC1", TextEncoding::MacRoman,
       "áéíóúñÑ¿¡", mac, false},
      {"Windows-1252 forced on UTF-8 bytes", "\xC3\xA1", windows, "Ã¡", windows, false},
      {"latin-1 keeps 80 to 9F as controls", "\x80\xE9", TextEncoding::Latin1, "\u0080é",
       TextEncoding::Latin1, false},
      {"Windows-1252's unused bytes become controls", "\x81\x9D", windows, "\u0081\u009D", windows,
       false},
      {"UTF-8 forced keeps bad bytes", "caf\xE9", utf8, "caf\xE9", utf8, false},
      {"UTF-16 LE with its mark",
       std::string("\xFF\xFE"
                   "a\0\xF1\0\n\0",
                   8),
       std::nullopt, "añ\n", TextEncoding::Utf16Le, false},
      {"UTF-16 BE with its mark", std::string("\xFE\xFF\0a\0\xF1", 6), std::nullopt, "añ",
       TextEncoding::Utf16Be, false},
      {"UTF-16 LE without a mark", std::string("h\0o\0u\0s\0e\0\t\0c\0a\0s\0a\0", 20), std::nullopt,
       "house\tcasa", TextEncoding::Utf16Le, true},
      {"UTF-16 BE without a mark", std::string("\0h\0i\0\t\0o", 8), std::nullopt, "hi\to",
       TextEncoding::Utf16Be, true},
      {"a surrogate pair, a lone surrogate, a cut byte",
       std::string("\xFF\xFE=\xD8\x00\xDE\x00\xD8x", 9), std::nullopt, "\U0001F600\uFFFD\uFFFD",
       TextEncoding::Utf16Le, false},
      {"UTF-16 LE forced, its mark left out", std::string("\xFF\xFEh\0", 4), TextEncoding::Utf16Le,
       "h", TextEncoding::Utf16Le, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedText decoded = DecodeText(c.bytes, c.encoding);
    EXPECT_EQ(decoded.utf8, c.utf8);
    EXPECT_EQ(decoded.encoding, c.readAs);
    EXPECT_EQ(decoded.guessed, c.guessed);
    // Zero stands for no doubtful line. Lines count from 1, as the next test shows with its second
    // line.
    EXPECT_EQ(decoded.implausibleLine, 0);
  }
  // Several spellings lead to one encoding, such as CP1252 and Macintosh. An empty result means
  // the name was not accepted, while an empty encoding given to DecodeText asks for a guess, so
  // the two must be kept apart.
  EXPECT_EQ(EncodingNamed("UTF-8"), TextEncoding::Utf8);
  EXPECT_EQ(EncodingNamed("CP1252"), TextEncoding::Windows1252);
  EXPECT_EQ(EncodingNamed("Macintosh"), TextEncoding::MacRoman);
  EXPECT_EQ(EncodingNamed("iso-8859-1"), TextEncoding::Latin1);
  EXPECT_EQ(EncodingNamed("UTF-16LE"), TextEncoding::Utf16Le);
  EXPECT_EQ(EncodingNamed("utf-16"), std::nullopt) << "the byte order is not said";
}

TEST(TextDecoding, NeitherSingleByteReadingGivesWords) {
  // 0x96 between letters: an en dash in Windows-1252, ñ in Mac Roman; 0xA5
  // then breaks the Mac Roman reading ("•"), and 0xD0 (Ð) that of Windows.
  const DecodedText decoded = DecodeText("ok;bien\nni\x96o;x\xA5y\xD0z\xD0q\n", std::nullopt);
  EXPECT_TRUE(decoded.guessed);
  EXPECT_EQ(decoded.implausibleLine, 2);
  EXPECT_FALSE(decoded.implausibleWord.empty());
}

// The byte as the system's iconv decodes Windows-1252; nothing where its
// table has no character for it.
std::optional<std::string> IconvWindows1252(unsigned char byte) {
  iconv_t converter = iconv_open("UTF-8", "WINDOWS-1252");
  // The empty result here looks the same as "no character for this byte", so the caller makes sure
  // first that the converter can be opened.
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  // iconv moves the pointers it is given as it reads and writes, so it needs variables of its own
  // beside the two arrays.
  char* from = in;
  char* to = out;
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  const std::size_t converted = iconv(converter, &from, &inLeft, &to, &outLeft);
  // Closed before the result is looked at, so that the handle is released on both ways out.
  iconv_close(converter);
  if (converted == static_cast<std::size_t>(-1)) return std::nullopt;
  // outLeft is the room still free, so the difference is the length written: for € it is 8 - 5 = 3
  // bytes.
  return std::string(out, sizeof out - outLeft);
}

// The UTF-8 of a code point below U+0800.
std::string TwoByteUtf8(unsigned code) {
  // The upper bits go into the lead byte and the low six into the second: 0x81 gives 0xC2 0x81.
  // The code must be at least 0x80, since a smaller one takes a single byte in UTF-8.
  return {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
}

TEST(TextDecoding, EveryUpperWindows1252ByteIsTheCharacterIconvGivesIt) {
  iconv_t probe = iconv_open("UTF-8", "WINDOWS-1252");
  // Without this skip every byte would seem to have no character, and the test would fail for want
  // of a converter.
  if (probe == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "iconv has no WINDOWS-1252 here";
  iconv_close(probe);
  std::set<unsigned> withoutCharacter;
  // The counter is wider than a byte, because an unsigned char could never pass 0xFF and the loop
  // would not end.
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
  // Pins which bytes took the control character instead of iconv's answer, so the loop cannot pass
  // by treating further bytes that way.
  EXPECT_EQ(withoutCharacter, (std::set<unsigned>{0x81, 0x8D, 0x8F, 0x90, 0x9D}));
}

TEST(FlashcardNotes, HeaderLinesObeyedOrSkipped) {
  const NotesHeader header = ReadNotesHeader(
      "#separator:Pipe\n#html:TRUE\n#deck:Inglés\n#notetype column:1\n#tags column:4\n"
      "#columns:Type|Front|Back|Tags\nbasic|a|b|t\n");
  EXPECT_EQ(header.separator, "|");
  EXPECT_TRUE(header.html);
  EXPECT_EQ(header.lines, 6);
  // Columns count from 1 and repeats are kept: one 4 matches "#tags column:4", the other the name
  // Tags, fourth in "#columns".
  EXPECT_EQ(header.droppedColumns, (std::vector<int>{1, 4, 4}));
  // A line end of either kind closes a line, so skipping two leaves exactly the third.
  EXPECT_EQ(AfterLines("#a:b\r\n#c:d\nx\n", 2), "x\n");
  EXPECT_EQ(ReadNotesHeader("# just a comment\nhouse,casa\n").lines, 0);
  EXPECT_EQ(ReadNotesHeader("#1: house,casa\n").lines, 0) << "an unknown key is a pair";
  // Reading stops at the first line that is no known header, so a pair beginning with # after real
  // headers is still kept as data.
  EXPECT_EQ(ReadNotesHeader("#deck:Inglés\n#1: house,casa\n").lines, 1);
  EXPECT_EQ(ReadNotesHeader("house,casa\n").separator, std::nullopt);
  EXPECT_EQ(WithoutColumns({"a", "b", "c", "d"}, {1, 4}), (std::vector<std::string>{"b", "c"}));
}

// Block tags and line breaks turn into one space each and spaces are not merged: the two div pairs
// are four tags and leave four spaces. References that name no usable character, such as zero or a
// surrogate, stay as written.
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
  // The en dash and the em dash both become a hyphen and are reported as one Dash, just as the
  // curly single quotes share Apostrophe. The invalid byte 0xFF passes through unchanged.
  EXPECT_EQ(FoldTypographic("it’s ‘x’ – “y” — z… a\u00A0b \xFF", kinds),
            "it's 'x' - \"y\" - z... a b \xFF");
  EXPECT_EQ(kinds, (std::vector<FoldedKind>{FoldedKind::Apostrophe, FoldedKind::Dash,
                                            FoldedKind::DoubleQuote, FoldedKind::Ellipsis,
                                            FoldedKind::NoBreakSpace}));
  EXPECT_EQ(CharacterName(U'€'), "the euro sign €");
  EXPECT_EQ(CharacterName(U'Á'), "the letter Á (A with an acute accent)");
  // A character without a name of its own is shown with its code point; a control character gets
  // the code point alone, so that it is never printed raw.
  EXPECT_EQ(CharacterName(U'☺'), "the character ☺ (U+263A)");
  EXPECT_EQ(CharacterName(0x0B), "the control character U+000B");
}

}  // namespace
}  // namespace lexi::cli

// UTF-8 decoded strictly, counted, walked through and encoded.
#include "console/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace lexi::utf8 {
namespace {

struct DecodeCase {
  std::string bytes;
  std::optional<char32_t> code;  // nothing: not UTF-8
};

TEST(Utf8, DecodesEachLengthAndRefusesWhatIsNotUtf8) {
  const std::vector<DecodeCase> cases = {
      {"a", U'a'},
      {"\x7f", U'\x7f'},
      {"\xc3\xb1", U'ñ'},
      {"\xc2\x80", 0x80},
      {"\xdf\xbf", 0x7FF},
      {"\xe0\xa0\x80", 0x800},
      {"\xe2\x82\xac", U'€'},
      {"\xef\xbf\xbf", 0xFFFF},
      {"\xf0\x90\x80\x80", 0x10000},
      {"\xf4\x8f\xbf\xbf", 0x10FFFF},
      {"\x80", std::nullopt},              // a stray continuation byte
      {"\xc3", std::nullopt},              // cut
      {"\xe2\x82", std::nullopt},          // cut
      {"\xc3(", std::nullopt},             // not continued
      {"\xc0\x80", std::nullopt},          // overlong
      {"\xc1\xbf", std::nullopt},          // overlong
      {"\xe0\x9f\xbf", std::nullopt},      // overlong
      {"\xf0\x8f\xbf\xbf", std::nullopt},  // overlong
      {"\xed\xa0\x80", std::nullopt},      // a surrogate
      {"\xf4\x90\x80\x80", std::nullopt},  // past U+10FFFF
      {"\xf5\x80\x80\x80", std::nullopt},
      {"\xff", std::nullopt},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const std::optional<Decoded> decoded = DecodeAt(c.bytes, 0);
    ASSERT_EQ(decoded.has_value(), c.code.has_value());
    EXPECT_EQ(IsValid(c.bytes), c.code.has_value());
    if (!decoded) continue;
    EXPECT_EQ(decoded->code, *c.code);
    EXPECT_EQ(decoded->length, c.bytes.size());
    EXPECT_EQ(Encoded(*c.code), c.bytes);  // the encoding gives the bytes back
  }
}

TEST(Utf8, DecodesInsideATextAndJudgesTheWholeOfIt) {
  const std::string text =
      "a\xc3\xb1"
      "b";
  const std::optional<Decoded> decoded = DecodeAt(text, 1);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->code, U'ñ');
  EXPECT_EQ(decoded->length, 2u);
  EXPECT_FALSE(DecodeAt(text, 2).has_value());  // the middle of a character
  EXPECT_TRUE(IsValid(text));
  EXPECT_TRUE(IsValid(""));
  EXPECT_FALSE(IsValid(text + "\xc3"));
}

TEST(Utf8, CountsAndWalksCharactersWithAStrayByteAsOne) {
  const std::string text = "a\xc3\xb1\xe2\x82\xac\x80z";  // a ñ € (stray) z
  EXPECT_EQ(CharacterCount(text), 4u);  // the stray continuation byte belongs to €
  EXPECT_EQ(CharacterCount(""), 0u);
  EXPECT_EQ(CharacterCount("Inglés"), 6u);
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < text.size(); at = CharacterEnd(text, at)) starts.push_back(at);
  EXPECT_EQ(starts, (std::vector<std::size_t>{0, 1, 3, 7}));
  EXPECT_EQ(CharacterEnd("\x80\x80", 0), 2u);  // a start that is no start still moves on
}

struct LenientCase {
  std::string bytes;
  std::optional<char32_t> code;  // nothing: no character starts here
  std::size_t length;
};

TEST(Utf8, DecodesLenientlyTrustingTheLeadByte) {
  const std::vector<LenientCase> cases = {
      {"a", U'a', 1},
      {"\xc3\xb1", U'\u00f1', 2},
      {"\xe2\x82\xac", U'\u20ac', 3},
      {"\xc0\x81", 0x01, 2},          // overlong, taken as it is
      {"\xc3\x41", 0xC1, 2},          // the second byte is not checked
      {"\xed\xa0\x80", 0xD800, 3},    // a surrogate passes
      {"\xf8\x80\x80\x80", 0, 4},     // F8 and above read as four bytes
      {"\x80", std::nullopt, 0},      // a stray continuation byte
      {"\xe2\x82", std::nullopt, 0},  // cut by the end of the text
  };
  for (const LenientCase& c : cases) {
    const std::optional<Decoded> decoded = DecodeLenientAt(c.bytes, 0);
    ASSERT_EQ(decoded.has_value(), c.code.has_value()) << c.bytes;
    if (!decoded) continue;
    EXPECT_EQ(decoded->code, *c.code) << c.bytes;
    EXPECT_EQ(decoded->length, c.length) << c.bytes;
  }
}

TEST(Utf8, SequenceLengthsFromTheFirstByte) {
  EXPECT_EQ(SequenceLength('a'), 1u);
  EXPECT_EQ(SequenceLength(0x80), 0u);
  EXPECT_EQ(SequenceLength(0xC1), 0u);
  EXPECT_EQ(SequenceLength(0xC2), 2u);
  EXPECT_EQ(SequenceLength(0xE0), 3u);
  EXPECT_EQ(SequenceLength(0xF4), 4u);
  EXPECT_EQ(SequenceLength(0xF5), 0u);
  EXPECT_TRUE(IsContinuation(0xBF));
  EXPECT_FALSE(IsContinuation(0xC0));
}

}  // namespace
}  // namespace lexi::utf8

// The CP437 character set and its Unicode glyphs.
#include "console/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace lexi {
namespace {

// The 256 glyphs of the PC's character set in byte order, written out as the
// characters themselves (byte 0 shows as a blank, 255 as a no-break space).
std::string EveryGlyph() {
  std::string glyphs = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
  for (int c = 32; c < 127; ++c) glyphs.push_back(static_cast<char>(c));
  glyphs += "⌂";
  glyphs += "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐";
  glyphs += "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
  return glyphs;
}

TEST(Cp437, AllTwoHundredFiftySixGlyphs) {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  EXPECT_EQ(Cp437ToUtf8(bytes), EveryGlyph());
}

struct GlyphCase {
  std::uint8_t byte;
  char32_t code;
};

TEST(Cp437, FramesAccentsAndSymbolsTheScreensUse) {
  const GlyphCase cases[] = {
      {201, U'╔'}, {187, U'╗'}, {200, U'╚'}, {188, U'╝'}, {205, U'═'},   {186, U'║'}, {204, U'╠'},
      {185, U'╣'}, {218, U'┌'}, {191, U'┐'}, {192, U'└'}, {217, U'┘'},   {196, U'─'}, {179, U'│'},
      {160, U'á'}, {130, U'é'}, {161, U'í'}, {162, U'ó'}, {163, U'ú'},   {164, U'ñ'}, {129, U'ü'},
      {168, U'¿'}, {173, U'¡'}, {165, U'Ñ'}, {144, U'É'}, {225, U'ß'},   {230, U'µ'}, {127, U'⌂'},
      {1, U'☺'},   {0, U' '},   {'A', U'A'}, {'~', U'~'}, {255, 0x00A0},
  };
  for (const GlyphCase& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.code) << int{c.byte};
  }
}

TEST(Cp437, EveryByteFromThirtyTwoOnComesBackFromItsGlyph) {
  std::set<char32_t> seen;
  for (int b = 32; b < 256; ++b) {
    if (b == 127) continue;  // the house glyph is not typed
    const char32_t code = Cp437ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(seen.insert(code).second) << "glyph of " << b << " used twice";
    EXPECT_EQ(UnicodeToCp437(code), std::optional<std::uint8_t>(static_cast<std::uint8_t>(b))) << b;
  }
}

TEST(Cp437, CharactersWithoutAByteHaveNone) {
  for (char32_t code : {U'€', U'ő', U'ø', U'☺', char32_t{0x7F}, char32_t{0x1F600}}) {
    EXPECT_EQ(UnicodeToCp437(code), std::nullopt) << static_cast<unsigned>(code);
  }
}

struct TextCase {
  const char* utf8;
  std::string cp437;
  bool comesBack = true;  // false when a character was dropped or shows as a glyph
};

TEST(Cp437, TextsConvertBothWaysAndDropWhatCp437Lacks) {
  const TextCase cases[] = {
      {"menú", "men\xA3"},
      {"¿Dónde está el niño?",
       "\xA8"
       "D\xA2nde est\xA0 el ni\xA4o?"},
      {"plain", "plain"},
      {"", ""},
      {"a€b", "ab", false},
      {"tab\tend", "tab\tend", false},  // the byte 9 shows as its glyph ○
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
    if (c.comesBack) {
      EXPECT_EQ(Cp437ToUtf8(c.cp437), c.utf8) << c.utf8;
    }
  }
  EXPECT_EQ("español"_cp, "espa\xA4ol");
}

TEST(Cp437, BrokenUtf8IsSkippedNotMisread) {
  EXPECT_EQ(Utf8ToCp437("a\x80"
                        "b"),
            "ab");                         // a stray continuation byte
  EXPECT_EQ(Utf8ToCp437("ab\xC3"), "ab");  // cut at the end
  EXPECT_EQ(Utf8ToCp437("\xE2\x95"), "");  // cut three-byte sequence
}

TEST(Cp437, Utf8EncodingOfEachLength) {
  std::string out;
  for (char32_t code : {char32_t{'A'}, char32_t{0xE9}, char32_t{0x2550}, char32_t{0x1F600}}) {
    AppendUtf8(out, code);
  }
  EXPECT_EQ(out, "A\xC3\xA9\xE2\x95\x90\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace lexi

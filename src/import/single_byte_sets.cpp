/*
 * Decodes single-byte text to UTF-8 and measures how odd the result looks, so that readings of the
 * same bytes by different sets can be compared. FromSingleBytes maps each byte through CodeOf;
 * OddnessOf takes the UTF-8 apart into code points again and looks at each non-ASCII one with its
 * neighbours. The byte 96 between "ni" and "o" is ñ in Mac Roman, with score 0, but an en dash in
 * Windows-1252, a broken word with score 3.
 */
#include "import/single_byte_sets.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "import/list_text.h"
#include "console/cp437.h"
#include "console/utf8.h"

namespace lexi::cli {

namespace {

// Windows-1252's characters for the bytes 80 to 9F; 0 where it has none.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Mac Roman's characters for the bytes 80 to FF.
constexpr char32_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,  // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // F8
};

// ASCII is the same in every set. Latin1 bytes, Windows-1252 bytes from A0 up and the unused ones
// below that (81, say) fall through to the code of the same number.
char32_t CodeOf(unsigned char byte, SingleByteSet set) {
  if (byte < 0x80) return byte;
  if (set == SingleByteSet::MacRoman) return kMacRomanHigh[byte - 0x80];
  if (set == SingleByteSet::Windows1252 && byte < 0xA0 && kWindows1252High[byte - 0x80] != 0) {
    return kWindows1252High[byte - 0x80];
  }
  return byte;
}

bool IsLetter(char32_t code) {
  if ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z')) return true;
  // Latin letters from À to U+024F, without the multiplication and division signs that stand among
  // them.
  return code >= 0xC0 && code <= 0x24F && code != 0xD7 && code != 0xF7;
}

// What a Spanish or English list is expected to hold beyond ASCII: the
// Spanish letters and signs, and what word processors put in for quotes,
// dashes, the ellipsis, blanks and the euro.
bool IsExpected(char32_t code) {
  // Each occurrence of a non-ASCII character missing from this table adds one to `unusual`.
  static constexpr std::array<char32_t, 28> kExpected = {
      0xE1,   0xE9,   0xED,   0xF3,   0xFA,   0xF1, 0xFC, 0xC1,   0xC9,   0xCD,
      0xD3,   0xDA,   0xD1,   0xDC,   0xBF,   0xA1, 0xA0, 0x2018, 0x2019, 0x201C,
      0x201D, 0x2013, 0x2014, 0x2026, 0x20AC, 0xE7, 0xC7, 0xAA};
  return code < 0x80 || std::find(kExpected.begin(), kExpected.end(), code) != kExpected.end();
}

// Blanks of any kind separate words; they never break one.
bool IsBlank(char32_t code) { return code == 0xA0 || code == 0x2007 || code == 0x202F; }

std::vector<char32_t> CodesOf(std::string_view utf8) {
  std::vector<char32_t> codes;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<utf8::Decoded> decoded = utf8::DecodeAt(utf8, at);
    // An undecodable byte becomes U+FFFD, neither expected nor a letter, so it counts as unusual
    // and, between two letters, as a broken word too.
    codes.push_back(decoded ? decoded->code : 0xFFFD);
    at += decoded ? decoded->length : 1;
  }
  return codes;
}

// `text` must be in lower case, as only the codes are folded. The match has to end the word: with
// "s", the end of "it’s" matches and that of "l’sol" does not.
bool LowerAsciiAt(const std::vector<char32_t>& codes, std::size_t at, std::u32string_view text) {
  if (at + text.size() > codes.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t code = codes[at + i];
    const char32_t lower = code >= 'A' && code <= 'Z' ? code + 32 : code;
    if (lower != text[i]) return false;
  }
  const std::size_t after = at + text.size();
  return after == codes.size() || !IsLetter(codes[after]);
}

// An apostrophe of an English contraction: it's, don't, we're, I'll.
bool IsContraction(const std::vector<char32_t>& codes, std::size_t apostrophe) {
  // The ASCII apostrophe needs no test, since OddnessOf passes over ASCII before it asks.
  if (codes[apostrophe] != 0x2019) return false;
  for (std::u32string_view ending : {U"s", U"t", U"d", U"m", U"ll", U"re", U"ve"}) {
    if (LowerAsciiAt(codes, apostrophe + 1, ending)) return true;
  }
  return false;
}

// The letters around `at`, as far as they go: the word a broken character sits in.
std::string WordAround(const std::vector<char32_t>& codes, std::size_t at) {
  std::size_t start = at;
  // Non-ASCII characters count as part of the word even when they are no letters, so a word with
  // two broken characters is shown whole; a space, digit or ASCII sign ends it.
  while (start > 0 && (IsLetter(codes[start - 1]) || codes[start - 1] >= 0x80) &&
         !IsBlank(codes[start - 1])) {
    --start;
  }
  std::size_t end = at + 1;
  while (end < codes.size() && (IsLetter(codes[end]) || codes[end] >= 0x80) &&
         !IsBlank(codes[end])) {
    ++end;
  }
  std::string word;
  for (std::size_t i = start; i < end; ++i) AppendUtf8(word, codes[i]);
  return word;
}

}  // namespace

std::string FromSingleBytes(std::string_view bytes, SingleByteSet set) {
  std::string utf8;
  utf8.reserve(bytes.size());
  for (char c : bytes) AppendUtf8(utf8, CodeOf(static_cast<unsigned char>(c), set));
  return utf8;
}

Oddness OddnessOf(std::string_view utf8) {
  Oddness oddness;
  const std::vector<char32_t> codes = CodesOf(utf8);
  int line = 1;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const char32_t code = codes[i];
    if (code == '\n') ++line;
    // Has to follow the line count, since a line end is ASCII itself.
    if (code < 0x80) continue;
    if (!IsExpected(code)) ++oddness.unusual;
    const bool between =
        i > 0 && i + 1 < codes.size() && IsLetter(codes[i - 1]) && IsLetter(codes[i + 1]);
    // A wrong letter such as È breaks no word and only adds to `unusual`. A symbol can do both:
    // the byte 87 between "m" and "s", read as Windows-1252, is ‡, one unusual character and one
    // broken word, score 3 + 1 = 4.
    if (!between || IsLetter(code) || IsBlank(code) || IsContraction(codes, i)) continue;
    if (oddness.brokenWords++ == 0) {
      oddness.firstBrokenLine = line;
      oddness.firstBrokenWord = WordAround(codes, i);
    }
  }
  return oddness;
}

}  // namespace lexi::cli

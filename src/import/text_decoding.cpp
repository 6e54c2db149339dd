/*
 * Turns the raw bytes of an imported file into UTF-8 and notes which encoding was used and whether
 * it was a guess. Given an encoding, DecodeText goes straight to that decoder. Without one it
 * tries a UTF-16 mark, then the pattern of zero bytes, then validity as UTF-8, and last the
 * single-byte sets; this order matters, because a later test would accept bytes that belong to an
 * earlier one.
 */
#include "import/text_decoding.h"

#include <array>
#include <utility>

#include "import/list_text.h"
#include "import/single_byte_sets.h"
#include "cli/app/translation.h"
#include "console/cp437.h"
#include "console/utf8.h"

namespace lexi::cli {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
// How much of a file without a byte order mark is looked at for UTF-16.
constexpr std::size_t kUtf16Sample = 512;

// The caller makes sure that at + 1 is inside bytes. The casts keep bytes from 0x80 up from
// becoming negative before the shift: E1 00 gives 0x00E1 in little-endian order and 0xE100 in
// big-endian order.
char32_t Unit(std::string_view bytes, std::size_t at, bool littleEndian) {
  const auto first = static_cast<unsigned char>(bytes[at]);
  const auto second = static_cast<unsigned char>(bytes[at + 1]);
  return littleEndian ? (second << 8 | first) : (first << 8 | second);
}

// UTF-16 as UTF-8: surrogate pairs joined, a lone surrogate or a cut last
// byte as U+FFFD (which no list holds, so the text holding it is refused).
std::string FromUtf16(std::string_view bytes, bool littleEndian) {
  std::string utf8;
  utf8.reserve(bytes.size());
  std::size_t at = 0;
  // Written as at + 1 < size, not at < size - 1, so that empty input does not wrap around to a
  // huge bound.
  for (; at + 1 < bytes.size(); at += 2) {
    char32_t code = Unit(bytes, at, littleEndian);
    // A high surrogate needs a whole second unit after it. When that unit is not a low surrogate,
    // at stays put and the unit is decoded by itself in the next round.
    if (code >= 0xD800 && code <= 0xDBFF && at + 3 < bytes.size()) {
      const char32_t low = Unit(bytes, at + 2, littleEndian);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of 2 passes the
        // low half, and the loop's own step passes the high one.
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        at += 2;
      }
    }
    // A joined pair is at least 0x10000, so what is still in the surrogate range here had no
    // partner.
    if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
    AppendUtf8(utf8, code);
  }
  if (at < bytes.size()) AppendUtf8(utf8, 0xFFFD);
  return utf8;
}

// UTF-16 without a byte order mark: text whose characters are mostly ASCII
// has a zero in every other byte, on the same side.
std::optional<TextEncoding> Utf16WithoutMark(std::string_view bytes) {
  const std::string_view sample = bytes.substr(0, kUtf16Sample);
  if (sample.size() < 4) return std::nullopt;
  std::array<std::size_t, 2> zeros{};
  // zeros[0] counts even offsets, the high bytes of big-endian text; zeros[1] counts odd offsets,
  // the high bytes of little-endian text.
  for (std::size_t i = 0; i < sample.size(); ++i) {
    if (sample[i] == '\0') ++zeros[i % 2];
  }
  const std::size_t units = sample.size() / 2;
  // At least half of the units must have a zero on one side and none may have it on the other.
  // "hola" in little-endian order gives zeros {0, 4} and 4 units, and 4 * 2 >= 4 holds. Zeros on
  // both sides give no answer.
  if (zeros[0] == 0 && zeros[1] * 2 >= units) return TextEncoding::Utf16Le;
  if (zeros[1] == 0 && zeros[0] * 2 >= units) return TextEncoding::Utf16Be;
  return std::nullopt;
}

// Encodings other than Mac Roman and Latin-1 fall to Windows-1252, so the UTF encodings must be
// dealt with before this is called, as DecodeText does.
SingleByteSet SetOf(TextEncoding encoding) {
  if (encoding == TextEncoding::MacRoman) return SingleByteSet::MacRoman;
  if (encoding == TextEncoding::Latin1) return SingleByteSet::Latin1;
  return SingleByteSet::Windows1252;
}

DecodedText MadeText(std::string utf8, TextEncoding encoding, bool guessed) {
  DecodedText decoded;
  decoded.utf8 = std::move(utf8);
  if (decoded.utf8.starts_with(kByteOrderMark)) decoded.utf8.erase(0, kByteOrderMark.size());
  decoded.encoding = encoding;
  decoded.guessed = guessed;
  return decoded;
}

// Bytes that are not UTF-8 read as Windows-1252 or Mac Roman, whichever
// reads as words; when neither does, the likelier one with the word it breaks.
DecodedText GuessSingleByteSet(std::string_view bytes) {
  std::string windows = FromSingleBytes(bytes, SingleByteSet::Windows1252);
  std::string mac = FromSingleBytes(bytes, SingleByteSet::MacRoman);
  const Oddness windowsOddness = OddnessOf(windows);
  const Oddness macOddness = OddnessOf(mac);
  // Mac Roman only where Windows-1252 breaks words: the usual encoding of
  // a Spanish spreadsheet's CSV wins otherwise, however rare its symbols.
  const bool macLikelier =
      windowsOddness.brokenWords > 0 && macOddness.Score() < windowsOddness.Score();
  // Equal scores stay with Windows-1252, since the comparison above is strict.
  const Oddness& chosen = macLikelier ? macOddness : windowsOddness;
  DecodedText decoded = macLikelier ? MadeText(std::move(mac), TextEncoding::MacRoman, true)
                                    : MadeText(std::move(windows), TextEncoding::Windows1252, true);
  // The line and word are filled in when even the better reading breaks a word; otherwise they
  // keep their defaults.
  if (chosen.brokenWords > 0) {
    decoded.implausibleLine = chosen.firstBrokenLine;
    decoded.implausibleWord = chosen.firstBrokenWord;
  }
  return decoded;
}

}  // namespace

std::optional<TextEncoding> EncodingNamed(std::string_view name) {
  const std::string lower = AsciiLowerCase(name);
  // Compared with the lower-cased name, so a name added here must be in lower case or it can never
  // match.
  static constexpr std::array<std::pair<std::string_view, TextEncoding>, 14> kNames = {
      {{"utf-8", TextEncoding::Utf8},
       {"utf8", TextEncoding::Utf8},
       {"windows-1252", TextEncoding::Windows1252},
       {"cp1252", TextEncoding::Windows1252},
       {"macintosh", TextEncoding::MacRoman},
       {"mac-roman", TextEncoding::MacRoman},
       {"macroman", TextEncoding::MacRoman},
       {"latin-1", TextEncoding::Latin1},
       {"latin1", TextEncoding::Latin1},
       {"iso-8859-1", TextEncoding::Latin1},
       {"utf-16le", TextEncoding::Utf16Le},
       {"utf16le", TextEncoding::Utf16Le},
       {"utf-16be", TextEncoding::Utf16Be},
       {"utf16be", TextEncoding::Utf16Be}}};
  for (const auto& [known, encoding] : kNames) {
    if (lower == known) return encoding;
  }
  return std::nullopt;
}

const char* EncodingShownName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Windows1252: return "Windows-1252";
    case TextEncoding::MacRoman: return "Mac Roman";
    case TextEncoding::Latin1: return "Latin-1";
    case TextEncoding::Utf16Le: return "UTF-16 LE";
    case TextEncoding::Utf16Be: return "UTF-16 BE";
  }
  // Reached only by a value outside the enumerators; a new encoding needs its own case above.
  return "";
}

DecodedText DecodeText(std::string_view bytes, std::optional<TextEncoding> encoding) {
  if (!encoding) {
    if (bytes.starts_with(kUtf16LeMark)) {
      return MadeText(FromUtf16(bytes.substr(2), true), TextEncoding::Utf16Le, false);
    }
    if (bytes.starts_with(kUtf16BeMark)) {
      return MadeText(FromUtf16(bytes.substr(2), false), TextEncoding::Utf16Be, false);
    }
    // Must come before the UTF-8 test: ASCII text stored as UTF-16 is ASCII bytes and zeros, which
    // is valid UTF-8 too.
    if (const std::optional<TextEncoding> utf16 = Utf16WithoutMark(bytes)) {
      return MadeText(FromUtf16(bytes, *utf16 == TextEncoding::Utf16Le), *utf16, true);
    }
    if (utf8::IsValid(bytes)) return MadeText(std::string(bytes), TextEncoding::Utf8, false);
    return GuessSingleByteSet(bytes);
  }
  switch (*encoding) {
    case TextEncoding::Utf8: return MadeText(std::string(bytes), *encoding, false);
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be: {
      const bool little = *encoding == TextEncoding::Utf16Le;
      // Just the mark of the named byte order is dropped. A mark of the other order stays and
      // decodes as U+FFFE.
      if (bytes.starts_with(little ? kUtf16LeMark : kUtf16BeMark)) bytes.remove_prefix(2);
      return MadeText(FromUtf16(bytes, little), *encoding, false);
    }
    default: break;
  }
  // The single-byte sets have no byte order mark character, so there is nothing for MadeText to
  // strip.
  DecodedText decoded;
  decoded.utf8 = FromSingleBytes(bytes, SetOf(*encoding));
  decoded.encoding = *encoding;
  return decoded;
}

}  // namespace lexi::cli

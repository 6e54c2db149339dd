#pragma once
// The bytes of an imported file as UTF-8 text: spreadsheets in a Spanish
// locale save "CSV" in Windows-1252, older Mac programs in Mac Roman, others
// UTF-8 with or without a byte order mark, and "Unicode text" is UTF-16.

#include <optional>
#include <string>
#include <string_view>

namespace lexi::cli {

enum class TextEncoding { Utf8, Windows1252, MacRoman, Latin1, Utf16Le, Utf16Be };

// "utf-8", "windows-1252" (also "cp1252"), "macintosh" (also "mac-roman",
// "macroman"), "latin-1" (also "iso-8859-1"), "utf-16le", "utf-16be", in
// any letter case; nothing for any other name.
std::optional<TextEncoding> EncodingNamed(std::string_view name);
// The encoding's name as a teacher reads it in a message ("Mac Roman").
const char* EncodingShownName(TextEncoding encoding);

struct DecodedText {
  std::string utf8;  // any byte order mark left out
  TextEncoding encoding = TextEncoding::Utf8;
  // Neither asked for nor certain (no byte order mark, not valid UTF-8):
  // worth a notice.
  bool guessed = false;
  // A guess that failed: no single-byte reading gives words. The first line
  // where the likelier reading puts punctuation inside a word, and that word
  // as it reads; the text is then not to be imported.
  int implausibleLine = 0;
  std::string implausibleWord;
};

// The text in UTF-8. Without an encoding: UTF-16 with a byte order mark, or
// without one where every other byte is zero; valid UTF-8 as it is; any
// other as Windows-1252 or Mac Roman, whichever reads as Spanish and English
// words (Windows-1252 when both do). With UTF-8 forced, invalid bytes stay
// (each text holding them is refused later, naming it). Single-byte codes
// that stand for no character become the control characters of the same
// number, which no list holds.
DecodedText DecodeText(std::string_view bytes, std::optional<TextEncoding> encoding);

}  // namespace lexi::cli

#pragma once
// The texts of a word pair as a list file holds them (CP437, typed in the
// entry editor) and as other programs hold them (UTF-8).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lexi::cli {

// The longest text the entry editor lets a user type.
inline constexpr std::size_t kLongestText = 32;

enum class PairSide { English, Spanish };

// One decoded UTF-8 character: its code point and length in bytes.
struct Decoded {
  char32_t code;
  std::size_t length;
};
// The character at `at`; nothing for a byte sequence that is not UTF-8
// (stray, cut, overlong, surrogate).
std::optional<Decoded> DecodeUtf8At(std::string_view text, std::size_t at);

// The characters of a CP437 text that the entry editor would not let a user
// type in that side's field, as UTF-8, each once, in the order met. Empty
// when the whole text can be typed.
std::string UntypableCharacters(PairSide side, std::string_view cp437);

// The characters of a UTF-8 text separated by ", " (for messages).
std::string SeparatedCharacters(std::string_view utf8);

// A CP437 text as UTF-8 for another program. Tabs and line ends (which only a
// hand-made list can hold) stay themselves, or become blanks when
// `blankTabsAndLineEnds` is set; every other byte becomes its CP437 glyph.
std::string ExportedText(std::string_view cp437, bool blankTabsAndLineEnds);
// Whether a CP437 text holds a tab or a line end.
bool HoldsTabOrLineEnd(std::string_view cp437);

// A UTF-8 text from another program converted for a list file, with blanks
// at either end dropped (the list reader drops them too). Nothing, with
// `problem` saying why in a teacher's words, when a character cannot be
// stored: invalid UTF-8, a control character, a character CP437 has no byte
// for (named, see CharacterName), a comma (which ends a text in a list) or
// a double quote that opens the text (which a list reads as a quoted text).
std::optional<std::string> ListText(std::string_view utf8, std::string& problem);

// A text for a one-line message: control characters and bytes that are not
// UTF-8 written as \t, \n, \r or \xNN.
std::string Printable(std::string_view utf8);

// A-Z as a-z, every other byte as it is (names of files and columns).
std::string AsciiLowerCase(std::string_view text);

// Blanks at either end removed.
std::string_view TrimBlanks(std::string_view text);

}  // namespace lexi::cli

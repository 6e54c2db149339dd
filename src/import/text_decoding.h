#pragma once
// The bytes of an imported file as UTF-8 text: spreadsheets in a Spanish
// locale save "CSV" in Windows-1252, others save UTF-8 with or without a
// byte order mark.

#include <optional>
#include <string>
#include <string_view>

namespace lexi::cli {

enum class TextEncoding { Utf8, Windows1252, Latin1 };

// "utf-8", "windows-1252" (also "cp1252"), "latin-1" (also "iso-8859-1"), in
// any letter case; nothing for any other name.
std::optional<TextEncoding> EncodingNamed(std::string_view name);

struct DecodedText {
  std::string utf8;          // the byte order mark left out
  bool readAsWindows1252 = false;  // guessed: the bytes were not UTF-8
};

// The text in UTF-8. Without an encoding, text that is valid UTF-8 is taken
// as it is and any other as Windows-1252. With UTF-8 forced, invalid bytes
// stay (each text holding them is refused later, naming it). Windows-1252
// bytes that code no character (81, 8D, 8F, 90, 9D) become the control
// characters of the same number, which no list holds.
DecodedText DecodeText(std::string_view bytes, std::optional<TextEncoding> encoding);

// Whether the text starts with a UTF-16 byte order mark (either order).
bool IsUtf16(std::string_view bytes);

}  // namespace lexi::cli

#pragma once
// CP437, the program's character set, and its mapping to Unicode.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lexi {

// The glyph of each CP437 byte (0 shows as a blank, 1-31 and 127 as the
// PC's symbols, box drawing, accented letters).
char32_t Cp437ToUnicode(std::uint8_t byte);

// The CP437 byte of a typed character: printable ASCII and the characters of
// 128-255; nothing for the rest (controls arrive as keys, not as text).
std::optional<std::uint8_t> UnicodeToCp437(char32_t code);

// Conversions of whole texts; characters without a CP437 byte are dropped.
std::string Utf8ToCp437(std::string_view utf8);
std::string Cp437ToUtf8(std::string_view cp437);

// Appends the UTF-8 encoding of one code point.
void AppendUtf8(std::string& out, char32_t code);

// Screen texts are written in the source as UTF-8 and used as CP437:
// "menú"_cp is the four bytes m, e, n, 163.
inline std::string operator""_cp(const char* text, std::size_t length) {
  return Utf8ToCp437(std::string_view(text, length));
}

}  // namespace lexi

#pragma once
// UTF-8, the encoding of the terminal, of the answer history and of other
// programs' files: one character decoded strictly (no stray, cut or
// overlong sequence, no surrogate, nothing past U+10FFFF), characters
// counted and walked through, code points encoded.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lexi::utf8 {

// A byte that continues a sequence (10xxxxxx) and never starts a character.
constexpr bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// How long a sequence its first byte says it is: 1 for ASCII, 2 to 4, and 0
// for a byte no well-formed sequence starts with (a continuation byte, C0,
// C1, F5 to FF).
constexpr std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// One decoded character: its code point and its length in bytes.
struct Decoded {
  char32_t code;
  std::size_t length;
};

// The character at `at` (which must lie inside `text`); nothing for a byte
// sequence that is not UTF-8.
std::optional<Decoded> DecodeAt(std::string_view text, std::size_t at);

// The character at `at` read leniently, the way text pasted from elsewhere
// is taken in: the lead byte's length is trusted (C0 to DF two bytes, E0 to
// EF three, F0 to FF four) and the bytes after it are used as they are, with
// no check of continuation bytes, overlong forms or range. Nothing for a
// byte no character starts with or a sequence cut by the end of the text.
std::optional<Decoded> DecodeLenientAt(std::string_view text, std::size_t at);

// Whether the whole text is UTF-8.
bool IsValid(std::string_view text);

// Where the character that starts at `at` ends: past the continuation
// bytes that follow it (a stray one goes with the character before it).
std::size_t CharacterEnd(std::string_view text, std::size_t at);

// The characters of a text: its bytes that are not continuation bytes.
// Also its columns on a terminal, where every character of the texts the
// program writes (Latin letters, punctuation, box drawing) takes one.
std::size_t CharacterCount(std::string_view text);

// Appends the UTF-8 encoding of one code point.
void Append(std::string& out, char32_t code);
// The UTF-8 encoding of one code point.
std::string Encoded(char32_t code);

}  // namespace lexi::utf8

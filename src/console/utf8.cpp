/*
 * Converts between UTF-8 bytes and code points. DecodeAt is the strict reader and IsValid walks a
 * text with it, while DecodeLenientAt accepts malformed sequences as long as their bytes are
 * present. CharacterEnd and CharacterCount look only at continuation bits and decode nothing.
 */
#include "console/utf8.h"

#include <algorithm>

namespace lexi::utf8 {

std::optional<Decoded> DecodeAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = SequenceLength(lead);
  // The length is checked before the later bytes are read, so a sequence cut by the end of the
  // text is refused.
  if (length == 0 || at + length > text.size()) return std::nullopt;
  if (length == 1) return Decoded{lead, 1};
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82 AC
  // goes from 0x2 to 0x82 to 0x20AC.
  char32_t code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if (!IsContinuation(next)) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  // Indexed by length: the smallest code that needs that many bytes. E0 80 80 decodes to 0, below
  // 0x800, and is refused as overlong.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return std::nullopt;
  }
  return Decoded{code, length};
}

std::optional<Decoded> DecodeLenientAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return Decoded{lead, 1};
  if (lead < 0xC0) return std::nullopt;
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (at + length > text.size()) return std::nullopt;
  char32_t code = lead & (0x7F >> length);
  // C3 41 gives 0xC1 here, because only the low six bits of 41 are used; DecodeAt refuses the same
  // pair.
  for (std::size_t k = 1; k < length; ++k)
    code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
  return Decoded{code, length};
}

bool IsValid(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Decoded> decoded = DecodeAt(text, at);
    if (!decoded) return false;
    // A decoded length is at least 1, so the walk ends. An empty text is valid.
    at += decoded->length;
  }
  return true;
}

std::size_t CharacterEnd(std::string_view text, std::size_t at) {
  // Stepping past the first byte unseen means a walk advances even from a stray continuation byte.
  std::size_t end = at + 1;
  while (end < text.size() && IsContinuation(static_cast<unsigned char>(text[end]))) ++end;
  return end;
}

std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return !IsContinuation(static_cast<unsigned char>(c));
  }));
}

// The branches follow the encoding's length limits, and each continuation byte carries six bits:
// 0x20AC becomes E2 82 AC.
void Append(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

std::string Encoded(char32_t code) {
  std::string out;
  Append(out, code);
  return out;
}

}  // namespace lexi::utf8

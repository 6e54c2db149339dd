/*
 * Converts and checks the texts of word pairs between UTF-8 and the CP437 bytes of a list. On the
 * way in, ListText trims, decodes character by character with DecodeUtf8At and stops at the first
 * one a list cannot hold; on the way out, ExportedText turns bytes back into UTF-8. The other
 * functions prepare texts for messages and comparisons. Nothing is kept between calls.
 */
#include "import/list_text.h"

#include <cstdint>
#include <cstdio>

#include "cli/app/translation.h"
#include "import/typographic.h"
#include "console/ascii.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "lists/entry_characters.h"

namespace lexi::cli {

namespace {

bool IsFunctionKeyLetter(std::uint8_t ch) {
  for (int n = 1; n <= 8; ++n) {
    if (FunctionKeyLetter(FunctionKey(n)) == ch) return true;
  }
  return false;
}

bool IsTypable(PairSide side, std::uint8_t ch) {
  if (side == PairSide::English) return IsEnglishCharacter(ch);
  return IsSpanishCharacter(ch) || IsFunctionKeyLetter(ch);
}

bool IsTabOrLineEnd(char c) { return c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

// `at` must lie inside the text: the lead byte is read before any length check.
std::optional<Decoded> DecodeUtf8At(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return Decoded{lead, 1};
  // Leads 80 to C1 get length 0: they are continuation bytes or could only begin an overlong form.
  // F5 to FF fall through to 3 here, so the next line has to turn them away.
  std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length > text.size()) return std::nullopt;
  // The shift leaves the lead's payload bits: 1F for two bytes, 0F for three, 07 for four. C3 A9
  // gives 03, then (03 << 6) | 29 = E9, which is é.
  char32_t code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  // Indexed by length. E0 80 80 would decode to 0, below the 800 where three-byte forms start, so
  // it is refused as overlong.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return std::nullopt;
  }
  return Decoded{code, length};
}

std::string UntypableCharacters(PairSide side, std::string_view cp437) {
  std::string seen;  // CP437 bytes already reported
  std::string found;
  for (char c : cp437) {
    const auto ch = static_cast<std::uint8_t>(c);
    if (IsTypable(side, ch) || seen.find(c) != std::string::npos) continue;
    seen.push_back(c);
    AppendUtf8(found, Cp437ToUnicode(ch));
  }
  return found;
}

std::string SeparatedCharacters(std::string_view utf8) {
  std::string separated;
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    const bool continuation = (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80;
    if (at > 0 && !continuation) separated += ", ";
    separated.push_back(utf8[at]);
  }
  return separated;
}

std::string ExportedText(std::string_view cp437, bool blankTabsAndLineEnds) {
  std::string utf8;
  for (char c : cp437) {
    // Tested before the conversion, since CP437 also has glyphs for these three byte values.
    if (IsTabOrLineEnd(c)) {
      utf8.push_back(blankTabsAndLineEnds ? ' ' : c);
    } else {
      AppendUtf8(utf8, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
    }
  }
  return utf8;
}

bool HoldsTabOrLineEnd(std::string_view cp437) {
  for (char c : cp437) {
    if (IsTabOrLineEnd(c)) return true;
  }
  return false;
}

std::string AsciiLowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = FoldCase(c);
  return lower;
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An empty or blank text gives an empty string, not nothing, and `problem` is written only on
// failure.
std::optional<std::string> ListText(std::string_view utf8, std::string& problem) {
  const std::string_view text = TrimBlanks(utf8);
  std::string cp437;
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Decoded> decoded = DecodeUtf8At(text, at);
    if (!decoded) {
      problem = Tr("not valid UTF-8");
      return std::nullopt;
    }
    at += decoded->length;
    const char32_t code = decoded->code;
    if (code == ',') {
      problem = Tr("a comma inside a text");
      return std::nullopt;
    }
    // A list reads a text that opens with a double quote as a quoted one.
    if (code == '"' && cp437.empty()) {
      // cp437 is empty only until the first character is stored, so a quote further on passes.
      problem = Tr("a double quote at the start of a text");
      return std::nullopt;
    }
    const std::optional<std::uint8_t> byte = UnicodeToCp437(code);
    if (!byte) {
      problem = Format(Tr("%s, which a list cannot hold"), CharacterName(code).c_str());
      return std::nullopt;
    }
    cp437.push_back(static_cast<char>(*byte));
  }
  return cp437;
}

std::string Printable(std::string_view utf8) {
  std::string shown;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<Decoded> decoded = DecodeUtf8At(utf8, at);
    const char c = utf8[at];
    if (decoded && decoded->code >= 32 && decoded->code != 127) {
      shown.append(utf8.substr(at, decoded->length));
      at += decoded->length;
      continue;
    }
    if (c == '\t') {
      shown += "\\t";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
      shown += escaped;
    }
    // A byte that does not decode is passed alone, so reading resumes at the very next byte.
    ++at;
  }
  return shown;
}

}  // namespace lexi::cli

#include "import/text_decoding.h"

#include "import/list_text.h"
#include "console/cp437.h"

namespace lexi::cli {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Windows-1252's characters for the bytes 80 to 9F; 0 where it has none.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Decoded> decoded = DecodeUtf8At(text, at);
    if (!decoded) return false;
    at += decoded->length;
  }
  return true;
}

std::string FromSingleBytes(std::string_view bytes, bool windows1252) {
  std::string utf8;
  utf8.reserve(bytes.size());
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    char32_t code = byte;
    if (windows1252 && byte >= 0x80 && byte < 0xA0 && kWindows1252High[byte - 0x80] != 0) {
      code = kWindows1252High[byte - 0x80];
    }
    AppendUtf8(utf8, code);
  }
  return utf8;
}

std::string Lower(std::string_view name) { return AsciiLowerCase(name); }

}  // namespace

std::optional<TextEncoding> EncodingNamed(std::string_view name) {
  const std::string lower = Lower(name);
  if (lower == "utf-8" || lower == "utf8") return TextEncoding::Utf8;
  if (lower == "windows-1252" || lower == "cp1252") return TextEncoding::Windows1252;
  if (lower == "latin-1" || lower == "latin1" || lower == "iso-8859-1") return TextEncoding::Latin1;
  return std::nullopt;
}

bool IsUtf16(std::string_view bytes) {
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

DecodedText DecodeText(std::string_view bytes, std::optional<TextEncoding> encoding) {
  DecodedText decoded;
  if (bytes.starts_with(kByteOrderMark) && encoding.value_or(TextEncoding::Utf8) == TextEncoding::Utf8) {
    bytes.remove_prefix(kByteOrderMark.size());
  }
  if (!encoding) {
    if (IsValidUtf8(bytes)) {
      decoded.utf8 = std::string(bytes);
      return decoded;
    }
    decoded.readAsWindows1252 = true;
    encoding = TextEncoding::Windows1252;
  }
  if (*encoding == TextEncoding::Utf8) {
    decoded.utf8 = std::string(bytes);
  } else {
    decoded.utf8 = FromSingleBytes(bytes, *encoding == TextEncoding::Windows1252);
  }
  return decoded;
}

}  // namespace lexi::cli

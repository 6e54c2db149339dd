/*
 * Builds and parses the byte form: ByteWriter appends to one string, and ByteReader takes pieces
 * off the front of its view, so they must be read in the order they were written.
 */
#include "documents/byte_form.h"

namespace lexi::documents {

void ByteWriter::Number(std::uint64_t value) { out_ += std::to_string(value) + ';'; }

void ByteWriter::Text(std::string_view text) {
  Number(text.size());
  out_ += text;
}

bool ByteReader::Magic(std::string_view magic) {
  // substr stops at the end, so shorter bytes simply compare unequal.
  if (bytes_.substr(0, magic.size()) != magic) return false;
  bytes_.remove_prefix(magic.size());
  return true;
}

std::optional<std::uint64_t> ByteReader::Number() {
  std::size_t at = 0;
  std::uint64_t value = 0;
  while (at < bytes_.size() && bytes_[at] >= '0' && bytes_[at] <= '9') {
    const auto digit = static_cast<std::uint64_t>(bytes_[at] - '0');
    // Tested before multiplying, so `value` cannot pass the limit: with 1073741824, after
    // 107374182 a 4 is accepted and a 5 refused.
    if (value > (largest_ - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
    ++at;
  }
  if (at == 0 || at >= bytes_.size() || bytes_[at] != ';') return std::nullopt;
  // "0;" passes, "07;" does not.
  if (at > 1 && bytes_[0] == '0') return std::nullopt;
  bytes_.remove_prefix(at + 1);
  return value;
}

std::optional<std::size_t> ByteReader::Count() {
  const std::optional<std::uint64_t> count = Number();
  if (!count || *count > bytes_.size()) return std::nullopt;
  return static_cast<std::size_t>(*count);
}

std::optional<std::string> ByteReader::Text() {
  const std::optional<std::uint64_t> length = Number();
  // The length is already consumed when this refuses, so the read cannot be retried.
  if (!length || *length > bytes_.size()) return std::nullopt;
  std::string text(bytes_.substr(0, static_cast<std::size_t>(*length)));
  bytes_.remove_prefix(static_cast<std::size_t>(*length));
  return text;
}

void PutTexts(ByteWriter& writer, const std::vector<std::string>& texts) {
  writer.Number(texts.size());
  for (const std::string& text : texts) writer.Text(text);
}

// Appends to `texts` without clearing it; after a failure the texts read so far remain.
bool GetTexts(ByteReader& reader, std::vector<std::string>& texts) {
  const std::optional<std::size_t> count = reader.Count();
  if (!count) return false;
  // Items are added as they are read, never made ahead for a count: a
  // count the bytes could hold may still ask for far more memory.
  for (std::size_t i = 0; i < *count; ++i) {
    std::optional<std::string> text = reader.Text();
    if (!text) return false;
    texts.push_back(std::move(*text));
  }
  return true;
}

}  // namespace lexi::documents

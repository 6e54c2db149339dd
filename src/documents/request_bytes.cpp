/*
 * Parses numbers, counts and texts off the front of a byte view, which each successful read
 * shortens, so the calls must follow the order the fields were written in. A failed Number takes
 * nothing, but Count and Text may fail with their number already taken.
 */
#include "documents/request_bytes.h"

namespace lexi::documents {

namespace {
constexpr std::uint64_t kMaxNumber = 1u << 30;
}

bool RequestReader::Magic(std::string_view magic) {
  if (bytes_.substr(0, magic.size()) != magic) return false;
  bytes_.remove_prefix(magic.size());
  return true;
}

std::optional<std::uint64_t> RequestReader::Number() {
  std::size_t at = 0;
  std::uint64_t value = 0;
  while (at < bytes_.size() && bytes_[at] >= '0' && bytes_[at] <= '9') {
    value = value * 10 + static_cast<std::uint64_t>(bytes_[at] - '0');
    // Testing after each digit keeps value far from overflow: it is at most 2^30 before the next
    // multiplication by ten.
    if (++at > 10 || value > kMaxNumber) return std::nullopt;
  }
  if (at == 0 || at >= bytes_.size() || bytes_[at] != ';') return std::nullopt;
  // "0;" reads as 0, while "07;" is refused, so each number has one spelling.
  if (at > 1 && bytes_[0] == '0') return std::nullopt;
  bytes_.remove_prefix(at + 1);
  return value;
}

bool RequestReader::Into(long& value) {
  const std::optional<std::uint64_t> number = Number();
  if (number) value = static_cast<long>(*number);
  return number.has_value();
}

std::optional<std::size_t> RequestReader::Count() {
  const std::optional<std::uint64_t> count = Number();
  if (!count || *count > bytes_.size()) return std::nullopt;
  return static_cast<std::size_t>(*count);
}

std::optional<std::string> RequestReader::Text() {
  const std::optional<std::uint64_t> length = Number();
  if (!length || *length > bytes_.size()) return std::nullopt;
  std::string text(bytes_.substr(0, static_cast<std::size_t>(*length)));
  bytes_.remove_prefix(static_cast<std::size_t>(*length));
  return text;
}

}  // namespace lexi::documents

#pragma once
// The byte form of the requests lexivanta-pdf reads: numbers in decimal,
// each ended by ';' (no leading zero, so the form is canonical); a text is
// its length and then its bytes; a list is its count and then its items.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lexi::documents {

class RequestWriter {
 public:
  explicit RequestWriter(std::string_view magic) : out_(magic) {}
  void Number(std::uint64_t value) { out_ += std::to_string(value) + ';'; }
  void Signed(long value) { Number(value < 0 ? 0 : static_cast<std::uint64_t>(value)); }
  void Text(const std::string& text) {
    Number(text.size());
    out_ += text;
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

class RequestReader {
 public:
  explicit RequestReader(std::string_view bytes) : bytes_(bytes) {}

  // Takes `magic` off the front; false when the bytes do not begin so.
  bool Magic(std::string_view magic);
  // At most 2^30.
  std::optional<std::uint64_t> Number();
  // A number read into `value`; false when there is none.
  bool Into(long& value);
  // A count of items, each at least one byte long: never more than the
  // bytes left.
  std::optional<std::size_t> Count();
  std::optional<std::string> Text();
  bool AtEnd() const { return bytes_.empty(); }

 private:
  std::string_view bytes_;
};

}  // namespace lexi::documents

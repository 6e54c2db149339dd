#pragma once
// The byte form of what the programs that work apart (lexivanta-pdf,
// lexivanta-books) are handed and hand back: numbers are decimal, each
// ended by ';'; a text is its length and then its bytes; a list is its
// count and then its items. The form is canonical: no leading zero, so
// bytes that decode encode back to themselves.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexi::documents {

class ByteWriter {
 public:
  explicit ByteWriter(std::string_view start = {}) : out_(start) {}
  void Number(std::uint64_t value);
  void Text(std::string_view text);
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

class ByteReader {
 public:
  // Numbers above `largest` are refused.
  explicit ByteReader(std::string_view bytes, std::uint64_t largest = std::uint64_t{1} << 30)
      : bytes_(bytes), largest_(largest) {}

  // Takes `magic` off the front; false when the bytes do not start with it.
  bool Magic(std::string_view magic);
  std::optional<std::uint64_t> Number();
  // A count of items, each at least one byte long: never more than the
  // bytes left could hold.
  std::optional<std::size_t> Count();
  std::optional<std::string> Text();
  bool AtEnd() const { return bytes_.empty(); }

 private:
  std::string_view bytes_;
  std::uint64_t largest_;
};

// A list of texts, its count first.
void PutTexts(ByteWriter& writer, const std::vector<std::string>& texts);
bool GetTexts(ByteReader& reader, std::vector<std::string>& texts);

}  // namespace lexi::documents

// The messages lexivanta-books and the command line read from each other,
// over arbitrary bytes: the first byte says which to read (a request, or
// the answer to a request of each kind), the rest are the message.
//
// Checked: bytes that decode are the canonical form of what they decode to
// (encoding it gives the same bytes back); nothing else is accepted.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "workbooks/book_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexi::workbooks;
  if (size == 0) return 0;
  const std::size_t which = data[0] % (std::variant_size_v<BookRequest> + 1);
  const std::string input(lexi::fuzz::Bytes(data + 1, size - 1));
  if (which == 0) {
    const std::optional<BookRequest> request = DecodeRequest(input);
    if (request) FUZZ_REQUIRE(EncodeRequest(*request) == input);
    return 0;
  }
  const std::optional<BookAnswer> answer = DecodeAnswer(which - 1, input);
  if (answer) FUZZ_REQUIRE(EncodeAnswer(which - 1, *answer) == input);
  return 0;
}

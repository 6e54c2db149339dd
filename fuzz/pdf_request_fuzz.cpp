// The document requests lexivanta-pdf reads on its standard input, over
// arbitrary bytes.
//
// Checked: bytes that decode are the canonical form of what they decode to
// (encoding it gives the same bytes back); the documents decoded encode and
// decode to the same request; nothing else is accepted.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "documents/pdf_request.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(lexi::fuzz::Bytes(data, size));
  const std::optional<lexi::documents::PdfRequest> request =
      lexi::documents::DecodePdfRequest(input);
  if (!request) return 0;
  const std::string again = lexi::documents::EncodePdfRequest(request->documents, request->paper);
  FUZZ_REQUIRE(again == input);
  const std::optional<lexi::documents::PdfRequest> back = lexi::documents::DecodePdfRequest(again);
  FUZZ_REQUIRE(back && back->documents == request->documents &&
               back->paper.name == request->paper.name);
  return 0;
}

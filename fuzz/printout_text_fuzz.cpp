// What each kind of queue receives of arbitrary printout bytes (a hand-made
// list can hold any byte in its texts): the text document of a driven queue
// holds no ESC, no CR and no form feed where the filter begins a page by
// itself, and never ends in an empty line or a page break; the plain text
// of a text-only printer is ASCII, its lines ending in CR LF; a text made
// harmless for a raw printer keeps its length and holds no control byte.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "print_service/cups_text_document.h"

namespace {

bool EndsInAFeed(const std::string& text) {
  return text.ends_with("\n\n") || text.ends_with("\f\n") || text.ends_with("\f") ||
         text.ends_with("\r\n\r\n") || text.ends_with("\f\r\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexi;
  const std::string_view bytes = fuzz::Bytes(data, size);
  // The first byte chooses a small page, so that pages end often.
  const int lines = size > 0 ? 1 + static_cast<std::uint8_t>(bytes[0]) % 8 : 60;
  const std::string document = TextDocumentFromPrintout(bytes, {lines, 8});
  FUZZ_REQUIRE(document.find('\x1b') == std::string::npos);
  FUZZ_REQUIRE(document.find('\r') == std::string::npos);
  FUZZ_REQUIRE(document.empty() || document.back() == '\n');
  FUZZ_REQUIRE(!EndsInAFeed(document));
  FUZZ_REQUIRE(!document.starts_with("\f"));
  FUZZ_REQUIRE(document.find("\f\f") == std::string::npos);

  const std::string plain = PlainTextFromPrintout(bytes);
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const auto c = static_cast<unsigned char>(plain[i]);
    FUZZ_REQUIRE(c < 128);
    FUZZ_REQUIRE(c >= 32 || c == '\r' || c == '\n' || c == '\f');
    if (c == '\n') FUZZ_REQUIRE(i > 0 && plain[i - 1] == '\r');
    if (c == '\r') FUZZ_REQUIRE(i + 1 < plain.size() && plain[i + 1] == '\n');
  }
  FUZZ_REQUIRE(!EndsInAFeed(plain));

  const std::string harmless = HarmlessText(bytes);
  FUZZ_REQUIRE(harmless.size() == bytes.size());
  for (std::size_t i = 0; i < harmless.size(); ++i) {
    const auto c = static_cast<unsigned char>(harmless[i]);
    FUZZ_REQUIRE(c >= 32 && c != 127);
    if (static_cast<unsigned char>(bytes[i]) >= 32 && bytes[i] != 127)
      FUZZ_REQUIRE(harmless[i] == bytes[i]);
  }
  return 0;
}

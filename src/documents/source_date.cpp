/*
 * Reads the environment anew on each call, taking a whole decimal number or nothing.
 */
#include "documents/source_date.h"

#include <cerrno>
#include <cstdlib>

namespace lexi::documents {

std::optional<std::int64_t> SourceDateEpoch() {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  // strtoll would skip leading blanks and accept a sign; this test refuses both, and an empty text
  // too.
  if (text == nullptr || *text < '0' || *text > '9') return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long long seconds = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0') return std::nullopt;
  return seconds;
}

}  // namespace lexi::documents

#pragma once
// SOURCE_DATE_EPOCH, the variable that stands for "now" where a file is to
// come out the same byte for byte each time it is made.

#include <cstdint>
#include <optional>

namespace lexi::documents {

// Its seconds since 1970 UTC when it is set to a decimal number; nothing
// otherwise.
std::optional<std::int64_t> SourceDateEpoch();

}  // namespace lexi::documents

#pragma once
// zstd-compressed bytes unpacked whole, up to a limit, so that a small
// member that unpacks to gigabytes is refused rather than read.

#include <optional>
#include <string>
#include <string_view>

namespace lexi::decks {

// The unpacked bytes; nothing when they are no zstd frames or would be
// larger than `largest`. A `reason` says which.
std::optional<std::string> UnpackZstd(std::string_view packed, std::size_t largest,
                                      std::string& reason);

}  // namespace lexi::decks

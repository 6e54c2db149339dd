#pragma once
// The first look a dry run gives of each imported file: how it was read
// (sheet, encoding, separator, the line of column names), which column was
// taken for each language, and its first pairs as a list would hold them,
// so that a reversed or misread file is seen before anything is written.

#include "cli/app/command.h"
#include "import/import_reading.h"

namespace lexi::cli {

// How many pairs of each file the first look shows.
inline constexpr std::size_t kPairsShown = 5;

void ShowFirstLook(CommandContext& context, const SourcePairs& source);

}  // namespace lexi::cli

#pragma once
// A flashcard deck package given to import: the deck chosen (the only one,
// or --deck by name), its notes' first two fields (or --columns) as HTML
// made plain, checked as any table's rows are.

#include <string_view>

#include "import/import_reading.h"

namespace lexi::cli {

// Fills `result` from the package: its pairs, or the refusal of a package
// that cannot be read, holds no cards, or holds several decks and no
// --deck (naming them). Media packed with it are left out with a notice.
void ReadDeckPairs(std::string_view bytes, const ReadingChoice& choice, SourcePairs& result);

}  // namespace lexi::cli

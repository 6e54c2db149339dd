#pragma once
// The review tables of the two directions, filled entry by entry.

#include <string>

namespace lexi {

class Program;

// Empties both directions' reviews: no entry left, no slot pending.
void ClearReviewEntries(Program& p);
// Adds one entry at the end of a direction's review.
void AddReviewEntry(Program& p, bool englishToSpanish, const std::string& english,
                    const std::string& spanish);
// Fixes each direction's entry count (the draw range) at what was added.
void FixReviewCounts(Program& p);
// Whether either direction has an entry left to ask.
bool AnyReviewEntry(const Program& p);

}  // namespace lexi

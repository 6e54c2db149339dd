// Gathering the missed pairs of the last test for a review.
#include "results/review.h"

#include "exam/question_cycle.h"
#include "results/results_screens.h"
#include "results/test_menu.h"
#include "shell/program.h"

namespace lexi {

// The old texts stay in the tables; with both counters at 0 new entries overwrite them from slot
// 1. Clearing up to PairCount suffices for ReviewSetup, which adds at most one entry per pair and
// direction.
void ClearReviewEntries(Program& p) {
  TestRecord& r = p.record;
  r.ReviewEnglishToSpanishLeft = 0;
  r.ReviewSpanishToEnglishLeft = 0;
  for (int slot = 1; slot <= r.PairCount; ++slot) {
    r.ReviewEnglishToSpanishPending.At(slot) = 0;
    r.ReviewSpanishToEnglishPending.At(slot) = 0;
  }
}

void AddReviewEntry(Program& p, bool englishToSpanish, const std::string& english,
                    const std::string& spanish) {
  TestRecord& r = p.record;
  int& left = englishToSpanish ? r.ReviewEnglishToSpanishLeft : r.ReviewSpanishToEnglishLeft;
  // The counter is also the position of the newest entry, counted from 1, so it must grow before
  // the writes: the third entry goes to slot 3.
  left += 1;
  if (englishToSpanish) {
    r.ReviewEnglishToSpanishQuestions.At(left) = english;
    r.ReviewEnglishToSpanishAnswers.At(left) = spanish;
    r.ReviewEnglishToSpanishPending.At(left) = 1;
  } else {
    r.ReviewSpanishToEnglishQuestions.At(left) = spanish;
    r.ReviewSpanishToEnglishAnswers.At(left) = english;
    r.ReviewSpanishToEnglishPending.At(left) = 1;
  }
}

// Must follow the last AddReviewEntry, as an entry added later would not be counted.
void FixReviewCounts(Program& p) {
  TestRecord& r = p.record;
  r.ReviewEnglishToSpanishCount = r.ReviewEnglishToSpanishLeft;
  r.ReviewSpanishToEnglishCount = r.ReviewSpanishToEnglishLeft;
}

bool AnyReviewEntry(const Program& p) {
  return p.record.ReviewEnglishToSpanishLeft != 0 || p.record.ReviewSpanishToEnglishLeft != 0;
}

Screen ReviewSetup(Program& p) {
  TestRecord& r = p.record;
  ClearReviewEntries(p);
  for (int slot = 1; slot <= r.PairCount; ++slot) {
    const std::string& english = r.TestEnglish.At(slot);
    const std::string& spanish = r.TestSpanish.At(slot);
    // A pair missed both ways gives an entry in each direction.
    if (r.EnglishToSpanishResult.At(slot) == -1) AddReviewEntry(p, true, english, spanish);
    if (r.SpanishToEnglishResult.At(slot) == -1) AddReviewEntry(p, false, english, spanish);
  }
  // Tested before the menu, so it is not reached with nothing to ask.
  if (!AnyReviewEntry(p)) {
    NoMistakesScreen(p);
    return TestMenu;
  }
  FixReviewCounts(p);
  return DirectionMenu;
}

}  // namespace lexi

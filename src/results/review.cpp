// Gathering the missed pairs of the last test for a review.
#include "results/review.h"

#include "exam/question_cycle.h"
#include "results/results_screens.h"
#include "results/test_menu.h"
#include "shell/program.h"

namespace lexi {

void ClearReviewEntries(Program& p) {
  TestRecord& r = p.record;
  r.ReviewEnglishToSpanishLeft = 0;
  r.ReviewSpanishToEnglishLeft = 0;
  for (int slot = 1; slot <= r.PairCount; ++slot) {
    r.ReviewEnglishToSpanishPending[static_cast<std::size_t>(slot)] = 0;
    r.ReviewSpanishToEnglishPending[static_cast<std::size_t>(slot)] = 0;
  }
}

void AddReviewEntry(Program& p, bool englishToSpanish, const std::string& english,
                    const std::string& spanish) {
  TestRecord& r = p.record;
  int& left = englishToSpanish ? r.ReviewEnglishToSpanishLeft : r.ReviewSpanishToEnglishLeft;
  left += 1;
  const auto entry = static_cast<std::size_t>(left);
  if (englishToSpanish) {
    r.ReviewEnglishToSpanishQuestions[entry] = english;
    r.ReviewEnglishToSpanishAnswers[entry] = spanish;
    r.ReviewEnglishToSpanishPending[entry] = 1;
  } else {
    r.ReviewSpanishToEnglishQuestions[entry] = spanish;
    r.ReviewSpanishToEnglishAnswers[entry] = english;
    r.ReviewSpanishToEnglishPending[entry] = 1;
  }
}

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
    const auto k = static_cast<std::size_t>(slot);
    if (r.EnglishToSpanishResult[k] == -1) AddReviewEntry(p, true, r.TestEnglish[k], r.TestSpanish[k]);
    if (r.SpanishToEnglishResult[k] == -1) AddReviewEntry(p, false, r.TestEnglish[k], r.TestSpanish[k]);
  }
  if (!AnyReviewEntry(p)) {
    NoMistakesScreen(p);
    return TestMenu;
  }
  FixReviewCounts(p);
  return DirectionMenu;
}

}  // namespace lexi

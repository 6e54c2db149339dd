// Gathering the missed pairs of the last test for a review.
#include "exam/question_cycle.h"
#include "results/results_screens.h"
#include "results/test_menu.h"
#include "shell/program.h"

namespace lexi {

namespace {

struct ReviewSide {
  WordTable& questions;
  WordTable& answers;
  MarkTable& pending;
  int& left;
};

// Adds one entry to the end of a direction's review.
void AddEntry(ReviewSide side, const std::string& question, const std::string& answer) {
  side.left += 1;
  const auto entry = static_cast<std::size_t>(side.left);
  side.questions[entry] = question;
  side.answers[entry] = answer;
  side.pending[entry] = 1;
}

}  // namespace

Screen ReviewSetup(Program& p) {
  TestRecord& r = p.record;
  ReviewSide englishToSpanish{r.ReviewEnglishToSpanishQuestions, r.ReviewEnglishToSpanishAnswers,
                              r.ReviewEnglishToSpanishPending, r.ReviewEnglishToSpanishLeft};
  ReviewSide spanishToEnglish{r.ReviewSpanishToEnglishQuestions, r.ReviewSpanishToEnglishAnswers,
                              r.ReviewSpanishToEnglishPending, r.ReviewSpanishToEnglishLeft};
  r.ReviewEnglishToSpanishLeft = 0;
  r.ReviewSpanishToEnglishLeft = 0;
  for (int slot = 1; slot <= r.PairCount; ++slot) {
    r.ReviewEnglishToSpanishPending[static_cast<std::size_t>(slot)] = 0;
    r.ReviewSpanishToEnglishPending[static_cast<std::size_t>(slot)] = 0;
  }
  for (int slot = 1; slot <= r.PairCount; ++slot) {
    const auto k = static_cast<std::size_t>(slot);
    if (r.EnglishToSpanishResult[k] == -1)
      AddEntry(englishToSpanish, r.TestEnglish[k], r.TestSpanish[k]);
    if (r.SpanishToEnglishResult[k] == -1)
      AddEntry(spanishToEnglish, r.TestSpanish[k], r.TestEnglish[k]);
  }
  if (r.ReviewEnglishToSpanishLeft == 0 && r.ReviewSpanishToEnglishLeft == 0) {
    NoMistakesScreen(p);
    return TestMenu;
  }
  r.ReviewEnglishToSpanishCount = r.ReviewEnglishToSpanishLeft;
  r.ReviewSpanishToEnglishCount = r.ReviewSpanishToEnglishLeft;
  return DirectionMenu;
}

}  // namespace lexi

/*
 * Builds a review from a plan instead of from a finished test. The preparation calls run first,
 * the pairs then fill the test's slots, and the review entries are made from those same pairs
 * before FixReviewCounts runs.
 */
#include "exam/review_entry.h"

#include "exam/question_cycle.h"
#include "results/review.h"
#include "results/test_menu.h"
#include "shell/program.h"
#include "start/start_up.h"

namespace lexi::history {

namespace {

void LoadPlannedPairs(Program& p, const std::vector<PlannedPair>& plan) {
  TestRecord& r = p.record;
  r.PairCount = 0;
  for (const PlannedPair& pair : plan) {
    if (r.PairCount == kMaxPairs) break;
    r.PairCount += 1;
    r.TestEnglish.At(r.PairCount) = pair.english;
    r.TestSpanish.At(r.PairCount) = pair.spanish;
    r.TestList.At(r.PairCount) = static_cast<std::int16_t>(pair.list);
  }
  r.EnglishToSpanishLeft = r.PairCount;
  r.SpanishToEnglishLeft = r.PairCount;
}

}  // namespace

Screen EnterPlannedReview(Program& p, const std::vector<PlannedPair>& plan) {
  PrepareStartUp(p);
  PrepareMainMenu(p);
  p.shell.TestBranch = true;  // as main menu choice 1
  p.shell.FileBranch = false;
  SeedRandom(p);  // as the test menu
  StartNewTest(p);
  LoadPlannedPairs(p, plan);
  p.record.TestMode = false;
  p.record.ReviewMode = true;
  ClearReviewEntries(p);
  // Runs to PairCount, not to the plan's size, so pairs cut off at kMaxPairs get no entry. Slot 1
  // is plan[0]; a pair planned both ways gets two entries.
  for (int slot = 1; slot <= p.record.PairCount; ++slot) {
    const PlannedPair& pair = plan[static_cast<std::size_t>(slot - 1)];
    if (pair.askEnglishToSpanish) AddReviewEntry(p, true, pair.english, pair.spanish);
    if (pair.askSpanishToEnglish) AddReviewEntry(p, false, pair.english, pair.spanish);
  }
  FixReviewCounts(p);
  return TestTypeMenu;
}

}  // namespace lexi::history

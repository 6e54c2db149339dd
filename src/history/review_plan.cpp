/*
 * Chooses the pairs of a review from the learner's lists and the progress kept in the PairBook.
 * PlanReview takes due pairs first, the most overdue leading, then pairs with a direction still in
 * box 0, and lastly lets TopUp add pairs with neither direction marked. All three steps share the
 * set of book indexes already taken, so a pair standing in two lists is planned once. NextDueDay
 * works apart from the plan, on the same pairs and book.
 */
#include "history/review_plan.h"

#include <algorithm>
#include <set>

namespace lexi::history {

namespace {

// Points into the caller's vector of pairs, so it must not outlive it.
struct Candidate {
  const StudyPair* pair;
  LocalDay overdue;  // days past its due day, the larger of the two directions
  bool englishToSpanish;
  bool spanishToEnglish;
};

PlannedPair Planned(const StudyPair& pair, bool englishToSpanish, bool spanishToEnglish) {
  return {pair.english, pair.spanish, pair.list, englishToSpanish, spanishToEnglish};
}

std::optional<Candidate> DueCandidate(const StudyPair& pair, const PairBook& book, LocalDay today) {
  const PairProgress& progress = book[pair.book];
  Candidate candidate{&pair, 0, false, false};
  bool any = false;
  for (Direction direction : {kEnglishToSpanish, kSpanishToEnglish}) {
    const DirectionState& state = progress.directions[direction];
    if (!IsDue(state, today)) continue;
    const LocalDay overdue = today - *DueDay(state);
    // With today at day 20 and directions due on days 15 and 18, the pair is 5 days overdue, not
    // 2.
    candidate.overdue = any ? std::max(candidate.overdue, overdue) : overdue;
    (direction == kEnglishToSpanish ? candidate.englishToSpanish : candidate.spanishToEnglish) =
        true;
    any = true;
  }
  if (!any) return std::nullopt;
  return candidate;
}

}  // namespace

// Fills the plan up to kFewestChoices, first from the lists it already draws on, then from any
// list. It may stay shorter when the pairs run out, and a plan already long enough is left as it
// is.
void TopUp(std::vector<PlannedPair>& plan, const std::vector<StudyPair>& pairs,
           std::set<std::size_t>& taken) {
  std::set<int> lists;
  for (const PlannedPair& planned : plan) lists.insert(planned.list);
  for (bool sameListsOnly : {true, false}) {
    for (const StudyPair& pair : pairs) {
      if (plan.size() >= kFewestChoices) return;
      if (taken.count(pair.book) != 0 || (sameListsOnly && lists.count(pair.list) == 0)) continue;
      taken.insert(pair.book);
      plan.push_back(Planned(pair, false, false));
    }
  }
}

std::vector<PlannedPair> PlanReview(const std::vector<StudyPair>& pairs, const PairBook& book,
                                    LocalDay today, std::size_t newPairs) {
  std::vector<Candidate> due;
  std::set<std::size_t> taken;
  for (const StudyPair& pair : pairs) {
    if (taken.count(pair.book) != 0) continue;
    if (std::optional<Candidate> candidate = DueCandidate(pair, book, today)) {
      due.push_back(*candidate);
      taken.insert(pair.book);
    }
  }
  // Stable, so pairs equally overdue keep the order of the lists: 2, 5, 5 days becomes 5, 5, 2
  // with the two fives unswapped.
  std::stable_sort(due.begin(), due.end(),
                   [](const Candidate& a, const Candidate& b) { return a.overdue > b.overdue; });
  std::vector<PlannedPair> plan;
  for (const Candidate& candidate : due) {
    if (plan.size() == kMostReviewPairs) break;
    plan.push_back(
        Planned(*candidate.pair, candidate.englishToSpanish, candidate.spanishToEnglish));
  }
  std::size_t added = 0;
  for (const StudyPair& pair : pairs) {
    if (added == newPairs || plan.size() == kMostReviewPairs) break;
    const PairProgress& progress = book[pair.book];
    const bool englishToSpanish = progress.directions[kEnglishToSpanish].box == 0;
    const bool spanishToEnglish = progress.directions[kSpanishToEnglish].box == 0;
    // A pair due in one direction is already taken, so its other direction is not added here even
    // when in box 0.
    if (taken.count(pair.book) != 0 || (!englishToSpanish && !spanishToEnglish)) continue;
    taken.insert(pair.book);
    plan.push_back(Planned(pair, englishToSpanish, spanishToEnglish));
    // Counts pairs, not questions: one with both directions in box 0 uses up one of newPairs.
    ++added;
  }
  // With nothing to ask the plan stays empty, rather than holding only filler.
  if (!plan.empty()) TopUp(plan, pairs, taken);
  return plan;
}

// The earliest due day of any direction, which may be today or already past; nothing when no
// direction has one.
std::optional<LocalDay> NextDueDay(const std::vector<StudyPair>& pairs, const PairBook& book) {
  std::optional<LocalDay> next;
  for (const StudyPair& pair : pairs) {
    for (const DirectionState& state : book[pair.book].directions) {
      const std::optional<LocalDay> due = DueDay(state);
      if (due && (!next || *due < *next)) next = due;
    }
  }
  return next;
}

}  // namespace lexi::history

#pragma once
// Which pairs a review of what is due asks, and in which directions.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "history/pair_book.h"

namespace lexi::history {

inline constexpr std::size_t kMostReviewPairs = 200;
inline constexpr std::size_t kFewestChoices = 4;

// A pair of the lists the review is gathered from, in list order.
struct StudyPair {
  std::string english;  // CP437, as the test loads it
  std::string spanish;
  int list = 0;          // its list's number
  std::size_t book = 0;  // its entry in the PairBook
};

struct PlannedPair {
  std::string english;  // CP437
  std::string spanish;
  int list = 0;
  bool askEnglishToSpanish = false;
  bool askSpanishToEnglish = false;
};

// The pairs that become the loaded test: the due ones, most overdue first,
// each asked in the directions it is due in; then at most `newPairs` pairs
// with a direction never answered, asked in those directions; at most 200 in
// all; then, when fewer than 4, other pairs of the same lists (asked in no
// direction) for the options of multiple choice. Empty when nothing is due
// and no new pair was asked for.
std::vector<PlannedPair> PlanReview(const std::vector<StudyPair>& pairs, const PairBook& book,
                                    LocalDay today, std::size_t newPairs);

// Other pairs of the lists already in the plan, then of any list, until the
// plan offers four answers to choose from; `taken` holds the book entries of
// the pairs planned and gains those added.
void TopUp(std::vector<PlannedPair>& plan, const std::vector<StudyPair>& pairs,
           std::set<std::size_t>& taken);

// The earliest day a pair of `pairs` is due; nothing when none was answered.
std::optional<LocalDay> NextDueDay(const std::vector<StudyPair>& pairs, const PairBook& book);

}  // namespace lexi::history

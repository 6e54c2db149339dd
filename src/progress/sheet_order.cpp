/*
 * Works out, for each learner of a class folder, the order in which that learner's sheet asks the
 * loaded pairs. The loaded tables become one unanswered study; a copy of it takes each learner's
 * history, so one learner's answers cannot reach another's ranking. The ranking is a stable sort
 * laid over a fresh shuffle.
 */
#include "progress/sheet_order.h"

#include <algorithm>
#include <map>
#include <ostream>

#include "cli/app/translation.h"
#include "history/review_plan.h"
#include "progress/class_progress.h"
#include "progress/study_lists.h"

namespace lexi::cli {

namespace {

// The loaded pairs as a study: pair k - 1 is slot k.
Study StudyOfLoaded(const TestRecord& loaded, history::UnixTime now) {
  Study study{{}, {}, history::PairBook(ReplayTimeAt(now)), {}};
  for (int slot = 1; slot <= loaded.PairCount; ++slot) {
    study.pairs.push_back(
        {loaded.TestEnglish.At(slot), loaded.TestSpanish.At(slot), loaded.TestList.At(slot), 0});
  }
  // Fills in each pair's book index, which was 0 until now; RankedSlots finds a pair's progress
  // through it.
  AddToBook(study.book, study.pairs);
  return study;
}

// Shuffles from the end down. It relies on Draw(i) giving 1 to i: with slots 1 2 3, a first draw
// of 1 swaps the ends to 3 2 1, and the next draw is among the first two.
std::vector<int> ShuffledSlots(int count, RandomGenerator& random) {
  std::vector<int> slots;
  for (int slot = 1; slot <= count; ++slot) slots.push_back(slot);
  for (std::size_t i = slots.size(); i > 1; --i) {
    std::swap(slots[i - 1], slots[static_cast<std::size_t>(random.Draw(static_cast<int>(i)) - 1)]);
  }
  return slots;
}

// The due pairs in the review's order, then the rest hardest first, each
// group keeping the order of `shuffled` among pairs that rank alike.
std::vector<int> RankedSlots(const Study& study, history::LocalDay today,
                             const std::vector<int>& shuffled) {
  std::vector<history::StudyPair> pairs;
  for (int slot : shuffled) pairs.push_back(study.pairs[static_cast<std::size_t>(slot - 1)]);
  std::map<std::pair<std::string, std::string>, int> dueRank;
  for (const history::PlannedPair& planned : history::PlanReview(pairs, study.book, today, 0)) {
    if (!planned.askEnglishToSpanish && !planned.askSpanishToEnglish) continue;  // a filler
    // The size is read before the insertion, so ranks run 0, 1, 2 without gaps. Texts met again
    // keep their first rank.
    dueRank.try_emplace({planned.english, planned.spanish}, static_cast<int>(dueRank.size()));
  }
  const auto rank = [&](int slot) {
    const history::StudyPair& pair = study.pairs[static_cast<std::size_t>(slot - 1)];
    const auto due = dueRank.find({pair.english, pair.spanish});
    // A pair that is not due ranks one past the last: with three due pairs at 0 to 2, it gets 3.
    return due == dueRank.end() ? static_cast<int>(dueRank.size()) : due->second;
  };
  std::vector<int> ranked = shuffled;
  std::stable_sort(ranked.begin(), ranked.end(), [&](int a, int b) {
    const int rankA = rank(a), rankB = rank(b);
    if (rankA != rankB) return rankA < rankB;
    // Equal ranks below the size mean the same texts, so the shuffled order stands.
    if (rankA < static_cast<int>(dueRank.size())) return false;
    return TroublesMore(study.book[study.pairs[static_cast<std::size_t>(a - 1)].book],
                        study.book[study.pairs[static_cast<std::size_t>(b - 1)].book]);
  });
  return ranked;
}

}  // namespace

std::vector<LearnerOrder> ClassOrders(CommandContext& context, const TestRecord& loaded,
                                      const std::string& classPath, history::UnixTime now,
                                      RandomGenerator& random) {
  const history::LocalDay today = history::LocalDayOf(now);
  const std::vector<std::string> names = HistoryFileNames(classPath);
  if (names.empty()) {
    throw CommandFailed(Format(Tr("no learner's history (NAME.tsv) in %s"), classPath.c_str()));
  }
  const Study unanswered = StudyOfLoaded(loaded, now);
  std::vector<LearnerOrder> orders;
  for (const std::string& name : names) {
    Study study = unanswered;
    const std::string learner = LearnerOf(name);
    // Drawn before the history is read, so an unreadable file takes as many draws as a good one.
    const std::vector<int> shuffled = ShuffledSlots(loaded.PairCount, random);
    if (ApplyLearnerHistory(context, study, classPath, name) != 0) {
      orders.push_back({learner, shuffled});
      continue;
    }
    orders.push_back({learner, RankedSlots(study, today, shuffled)});
  }
  return orders;
}

}  // namespace lexi::cli

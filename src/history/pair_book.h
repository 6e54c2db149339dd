#pragma once
// The pairs of some lists and what the history says of each. A pair is known
// by its two texts alone: the same pair in two lists is one entry, and a
// changed text is another pair. Only answers to pairs in the book are kept,
// so memory follows the lists, not the history; the days the learner
// answered on are kept for every answer.

#include <array>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "history/history_line.h"
#include "history/schedule.h"

namespace lexi::history {

enum Direction : std::size_t { kEnglishToSpanish = 0, kSpanishToEnglish = 1 };

// A pair missed this many times once it had reached box 3 (in either
// direction) keeps failing: a leech, better rewritten or split than drilled.
inline constexpr long kLeechMisses = 4;

struct PairProgress {
  std::array<DirectionState, 2> directions{};  // indexed by Direction
  long recentAnswers = 0;                      // answers in the recent period
  long recentRight = 0;
  UnixTime lastAnswer = 0;  // 0: never answered

  bool Seen() const { return lastAnswer != 0; }
  long Wrong() const { return directions[0].wrong + directions[1].wrong; }
  long RecentWrong() const { return recentAnswers - recentRight; }
  long Lapses() const { return directions[0].lapses + directions[1].lapses; }
  bool Leech() const {
    return directions[0].wrongSinceHighBox + directions[1].wrongSinceHighBox >= kLeechMisses;
  }
  bool Learned() const { return directions[0].box >= 4 && directions[1].box >= 4; }
  bool DueBy(LocalDay today) const {
    return IsDue(directions[0], today) || IsDue(directions[1], today);
  }
  // The directions due by `today`: 0, 1 or 2 questions of a review.
  int DueDirections(LocalDay today) const {
    return (IsDue(directions[0], today) ? 1 : 0) + (IsDue(directions[1], today) ? 1 : 0);
  }
};

// The moment a history is replayed at. An answer dated later than `now` (the
// clock was ahead when it was given) counts for the schedule as given at the
// latest time of the answers before it in the history (now when there is
// none), and is not recent; answers from `recentSince` to `now` are recent.
struct ReplayTime {
  UnixTime now = std::numeric_limits<UnixTime>::max();
  UnixTime recentSince = 0;
};

class PairBook {
 public:
  explicit PairBook(ReplayTime time = {}) : time_(time) {}

  // The index of the pair of these UTF-8 texts, added when new.
  std::size_t Add(std::string_view english, std::string_view spanish);
  // Applies an answer to its pair when the pair is in the book.
  void Apply(const ReadAnswer& answer);

  std::size_t size() const { return progress_.size(); }
  const PairProgress& operator[](std::size_t index) const { return progress_[index]; }

  // Answers of the history dated after the replay's `now`, of any pair.
  long FutureAnswers() const { return futureAnswers_; }
  // The number of answers of each local day, of any pair (future ones on
  // the day they count as given).
  const std::map<LocalDay, long>& AnswersPerDay() const { return answersPerDay_; }

 private:
  const std::string& KeyOf(std::string_view english, std::string_view spanish);

  ReplayTime time_;
  std::vector<PairProgress> progress_;
  std::unordered_map<std::string, std::size_t> index_;
  std::string key_;  // reused for every lookup
  LocalDayFinder days_;
  std::map<LocalDay, long> answersPerDay_;
  long futureAnswers_ = 0;
  UnixTime latestPast_ = 0;  // the latest time of the answers so far not after now
};

}  // namespace lexi::history

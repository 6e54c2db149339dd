#pragma once
// The lists `review` and `progress` work on, with what the answer history
// says of each of their pairs.

#include <optional>
#include <string>
#include <vector>

#include "cli/app/command.h"
#include "history/history_reader.h"
#include "history/pair_book.h"
#include "history/review_plan.h"

namespace lexi::cli {

// FIRST and LAST as given (either may be empty).
struct ListRange {
  std::string first;
  std::string last;
};

struct StudiedList {
  long number = 0;
  std::string fileName;            // as on disk
  std::vector<std::size_t> pairs;  // indexes into Study::pairs
};

struct Study {
  std::vector<StudiedList> lists;
  std::vector<history::StudyPair> pairs;  // every list's pairs, in list order
  history::PairBook book;
  history::ReadCounts counts;
};

// The lists of the range, read as the test loader reads them: no range,
// every list of the folder the tests can load (esl7.DAT, not esl007.DAT);
// FIRST alone, that list; FIRST and LAST, each list of the numbers between
// them that is present. Every pair goes into the book, which replays the
// history at `time`. Fails when no list is found or a list cannot be read.
Study GatherLists(CommandContext& context, const ListRange& range, history::ReplayTime time);

// Applies a history file to the book, showing each answer to `before`
// (when given) just before the book takes it. Drill answers are skipped by
// both: a drill never moves a pair. Returns 0 or the errno of a file that
// cannot be read.
int ApplyHistory(Study& study, const std::string& path,
                 const history::AnswerVisitor& before = {});

// The start of the recent period of `progress`: today and the 29 days before.
history::UnixTime RecentSince(history::LocalDay today);
inline constexpr int kRecentDays = 30;
// A replay at `now`, its recent period the last 30 days.
history::ReplayTime ReplayTimeAt(history::UnixTime now);

// Why no answer is kept, when none is.
enum class HistoryAbsence { Kept, TurnedOff, NoPlace };
HistoryAbsence HistoryAbsenceNow();

// Reads the learner's own history into the study: warns of damaged lines,
// fails when it cannot be read. Nothing is read when it is off.
void ApplyOwnHistory(CommandContext& context, Study& study,
                     const history::AnswerVisitor& before = {});

// Of two pairs, whether the first has given more trouble of late, so that
// it comes first in a "hardest first" list: an answered pair before a new
// one; then more wrong answers in the last 30 days; then more lapses (wrong
// answers given in box 3 or higher, at any time); then the lower box of its
// two directions. Pairs alike in all of these keep their order.
bool TroublesMore(const history::PairProgress& a, const history::PairProgress& b);

// The pairs of the study, each once (at its first place in the lists, as an
// index into Study::pairs), hardest first by TroublesMore.
std::vector<std::size_t> HardestFirst(const Study& study);

// The lists' texts in the book: UTF-8, as the history holds them.
void AddToBook(history::PairBook& book, std::vector<history::StudyPair>& pairs);

}  // namespace lexi::cli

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
// them that is present. Every pair goes into the book. Fails when no list
// is found or a list cannot be read.
Study GatherLists(CommandContext& context, const ListRange& range, history::UnixTime recentSince);

// Applies a history file to the book, showing each answer to `before`
// (when given) before it is applied. Returns 0 or the errno of a file that
// cannot be read.
int ApplyHistory(Study& study, const std::string& path,
                 const history::AnswerVisitor& before = {});

// The start of the recent period of `progress`: today and the 29 days before.
history::UnixTime RecentSince(history::LocalDay today);
inline constexpr int kRecentDays = 30;

// Why no answer is kept, when none is.
enum class HistoryAbsence { Kept, TurnedOff, NoPlace };
HistoryAbsence HistoryAbsenceNow();

// Reads the learner's own history into the study: warns of damaged lines,
// fails when it cannot be read. Nothing is read when it is off.
void ApplyOwnHistory(CommandContext& context, Study& study,
                     const history::AnswerVisitor& before = {});

// The lists' texts in the book: UTF-8, as the history holds them.
void AddToBook(history::PairBook& book, std::vector<history::StudyPair>& pairs);

}  // namespace lexi::cli

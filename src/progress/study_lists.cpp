/*
 * Gathers the pairs of list files into a study, replays answer histories over them and ranks them
 * by trouble. GatherLists settles which lists are wanted, reads those present and then enters all
 * their pairs in the book. A history may be applied only after that, and the ranking reaches a
 * pair's progress through the book index stored in the pair. Lists refer to their pairs by index,
 * so the shared vector can grow while further lists are read.
 */
#include "progress/study_lists.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "cli/app/list_reading.h"
#include "cli/app/translation.h"
#include "console/cp437.h"
#include "console/errors.h"
#include "console/text_number.h"
#include "files/files.h"
#include "history/history_location.h"
#include "lists/list_file.h"

namespace lexi::cli {

namespace {

// The list number of a name the test loader reads (esl7.DAT: 7).
std::optional<long> LoadableNumber(const std::string& name) {
  const std::optional<std::string> text = ListNumberTextOfName(name);
  if (!text) return std::nullopt;
  const long number = static_cast<long>(TextToNumber(*text));
  // The number must write back to the same text: "007" gives 7, which writes as "7", so that name
  // is refused.
  if (std::to_string(number) != *text) return std::nullopt;
  return number;
}

std::vector<StudiedList> EveryLoadableList(WorkingFolder& files) {
  std::vector<StudiedList> lists;
  try {
    for (const std::string& name : files.List(kListNamePattern).names) {
      if (std::optional<long> number = LoadableNumber(name)) lists.push_back({*number, name, {}});
    }
  } catch (const ErrorRaised& failure) {
    // Finding no file means an empty result, which GatherLists reports in its own words; other
    // errors go on to the caller.
    if (failure.number() != error::kFileNotFound) throw;
  }
  // Sorting by number puts equal numbers side by side, as std::unique needs. The name then settles
  // which one stays: capitals sort first, so ESL7.DAT would be kept before esl7.DAT.
  std::sort(lists.begin(), lists.end(), [](const StudiedList& a, const StudiedList& b) {
    return a.number != b.number ? a.number < b.number : a.fileName < b.fileName;
  });
  // Two names alike but for case: the loader finds one of them only.
  lists.erase(
      std::unique(lists.begin(), lists.end(),
                  [](const StudiedList& a, const StudiedList& b) { return a.number == b.number; }),
      lists.end());
  return lists;
}

long NumberOf(const std::string& text) {
  return static_cast<long>(RoundHalfEven(TextToNumber(text)));
}

// Names every number of the range without looking at the disk. For 3 to 5 it gives three
// candidates; if list 4 has no file, ReadList drops it later.
std::vector<StudiedList> ListsOfRange(const ListRange& range) {
  const long first = NumberOf(range.first);
  const long last = range.last.empty() ? first : NumberOf(range.last);
  if (first > last) {
    throw CommandFailed(
        Format(Tr("the first list %ld comes after the last list %ld"), first, last));
  }
  std::vector<StudiedList> lists;
  for (long number = first; number <= last; ++number) {
    lists.push_back({number, ListFileNameForNumber(number), {}});
  }
  return lists;
}

// Reads one list's pairs; false when it is missing (a gap in a range).
bool ReadList(CommandContext& context, StudiedList& list, std::vector<history::StudyPair>& pairs) {
  try {
    ReadEachPair(context.files, list.fileName, [&](long, const WordPair& pair) {
      // The size before the push is the index the new pair is about to get.
      list.pairs.push_back(pairs.size());
      pairs.push_back({pair.english, pair.spanish, static_cast<int>(list.number), 0});
    });
  } catch (const ErrorRaised& failure) {
    // Only a missing file counts as a gap; any other failure ends the command, naming the list.
    if (failure.number() == error::kFileNotFound) return false;
    throw CommandFailed(Format(Tr("list %ld (%s): %s"), list.number, list.fileName.c_str(),
                               FileErrorText(failure).c_str()));
  }
  return true;
}

}  // namespace

void AddToBook(history::PairBook& book, std::vector<history::StudyPair>& pairs) {
  for (history::StudyPair& pair : pairs) {
    // Only the book gets the UTF-8 text; the pair keeps its CP437 text for the callers.
    pair.book = book.Add(Cp437ToUtf8(pair.english), Cp437ToUtf8(pair.spanish));
  }
}

Study GatherLists(CommandContext& context, const ListRange& range, history::ReplayTime time) {
  Study study{{}, {}, history::PairBook(time), {}};
  std::vector<StudiedList> wanted =
      range.first.empty() ? EveryLoadableList(context.files) : ListsOfRange(range);
  for (StudiedList& list : wanted) {
    if (ReadList(context, list, study.pairs)) study.lists.push_back(std::move(list));
  }
  // Lists are counted here, not pairs, so a list that was read but gave no pair still counts as
  // found.
  if (study.lists.empty()) {
    const bool here = context.folder == ".";
    const char* folder = context.folder.c_str();
    if (range.first.empty()) {
      throw CommandFailed(here ? Tr("no list in the current folder")
                               : Format(Tr("no list in %s"), folder));
    }
    throw CommandFailed(here ? Tr("no list of that range in the current folder")
                             : Format(Tr("no list of that range in %s"), folder));
  }
  AddToBook(study.book, study.pairs);
  return study;
}

int ApplyHistory(Study& study, const std::string& path, const history::AnswerVisitor& before) {
  return history::ReadHistoryFile(
      path,
      [&](const history::ReadAnswer& answer) {
        if (answer.drill) return;  // a drill never moves a pair
        // The visitor runs first so that it can still see the pair's progress as it stood before
        // this answer.
        if (before) before(answer);
        study.book.Apply(answer);
      },
      study.counts);
}

history::UnixTime RecentSince(history::LocalDay today) {
  // Today is one of the 30 days, hence the 1 taken off: for day 100 the period starts at day 71.
  return history::StartOfLocalDay(today - (kRecentDays - 1));
}

history::ReplayTime ReplayTimeAt(history::UnixTime now) {
  return {now, RecentSince(history::LocalDayOf(now))};
}

// Each test decides only where the two pairs differ, so a later one never outweighs an earlier:
// two recent wrong answers and no lapse come before one wrong answer and five lapses. Pairs equal
// throughout give false both ways, as the sorts require.
bool TroublesMore(const history::PairProgress& a, const history::PairProgress& b) {
  if (a.Seen() != b.Seen()) return a.Seen();
  if (a.RecentWrong() != b.RecentWrong()) return a.RecentWrong() > b.RecentWrong();
  if (a.Lapses() != b.Lapses()) return a.Lapses() > b.Lapses();
  // The weaker direction speaks for the pair: boxes 1 and 5 come before 2 and 2.
  const int lowestA = std::min(a.directions[0].box, a.directions[1].box);
  const int lowestB = std::min(b.directions[0].box, b.directions[1].box);
  return lowestA < lowestB;
}

std::vector<std::size_t> HardestFirst(const Study& study) {
  std::vector<std::size_t> order;
  std::vector<bool> placed(study.book.size(), false);
  for (std::size_t index = 0; index < study.pairs.size(); ++index) {
    const std::size_t book = study.pairs[index].book;
    // A pair found in two lists shares one book index, so only its first place is kept. The
    // indexes must come from AddToBook, or they would not fit this table.
    if (placed[book]) continue;
    placed[book] = true;
    order.push_back(index);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return TroublesMore(study.book[study.pairs[a].book], study.book[study.pairs[b].book]);
  });
  return order;
}

HistoryAbsence HistoryAbsenceNow() {
  // Being turned off is tested first, so it is the answer even when there is no path either.
  if (history::HistoryTurnedOff()) return HistoryAbsence::TurnedOff;
  if (!history::HistoryPath()) return HistoryAbsence::NoPlace;
  return HistoryAbsence::Kept;
}

void ApplyOwnHistory(CommandContext& context, Study& study,
                     const history::AnswerVisitor& before) {
  const std::optional<std::string> path = history::HistoryPath();
  // Without a path the study stays as it was, with no answers applied, and this is not an error.
  if (!path) return;
  if (const int failure = ApplyHistory(study, *path, before); failure != 0) {
    throw CommandFailed(Format(Tr("the answer history %s cannot be read: %s"), path->c_str(),
                               std::strerror(failure)));
  }
  if (study.counts.damaged > 0) {
    Warn(context.err, Format(TrN("%ld damaged line of the answer history %s was skipped",
                                 "%ld damaged lines of the answer history %s were skipped",
                                 static_cast<unsigned long>(study.counts.damaged)),
                             study.counts.damaged, path->c_str()));
  }
}

}  // namespace lexi::cli

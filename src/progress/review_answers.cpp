/*
 * Reads the answer history back after a review, to sum it up or to plan a drill from its misses.
 * Both readers match each recorded answer to the study by its texts through a StudyPairIndex and
 * pass over answers to pairs the study does not hold. The index, the outcome and the plan's
 * bookkeeping all point to elements of study.pairs, so that vector must stay unchanged while they
 * are in use.
 */
#include "progress/review_answers.h"

#include <algorithm>
#include <set>

#include "cli/app/text_columns.h"
#include "cli/app/translation.h"
#include "console/cp437.h"
#include "history/history_reader.h"
#include "progress/pair_rows.h"

namespace lexi::cli {

namespace {

// The zero byte keeps the two texts apart: without it, "ab" with "c" and "a" with "bc" would share
// a key.
std::string KeyOf(std::string_view english, std::string_view spanish) {
  std::string key(english);
  key += '\0';
  key += spanish;
  return key;
}

std::string DirectionLine(const char* direction, long right, long wrong) {
  return Format(Tr("%s: %ld right, %ld wrong"), direction, right, wrong) + "\n";
}

}  // namespace

StudyPairIndex::StudyPairIndex(const Study& study) {
  for (const history::StudyPair& pair : study.pairs) {
    // The study holds CP437 and the history UTF-8, so the texts are converted here and Find takes
    // them as they come. A pair in several lists keeps its first place, as try_emplace leaves an
    // existing entry alone.
    places_.try_emplace(KeyOf(Cp437ToUtf8(pair.english), Cp437ToUtf8(pair.spanish)), &pair);
  }
}

const history::StudyPair* StudyPairIndex::Find(std::string_view english,
                                               std::string_view spanish) const {
  const auto place = places_.find(KeyOf(english, spanish));
  return place == places_.end() ? nullptr : place->second;
}

// Adds to the outcome without clearing it, so it should come in empty. After a failure it may hold
// the answers read until then.
int ReadReviewOutcome(const std::string& path, const Study& study, history::UnixTime since,
                      bool drill, ReviewOutcome& outcome) {
  const StudyPairIndex index(study);
  std::set<const history::StudyPair*> missed;
  history::ReadCounts counts;
  return history::ReadHistoryFile(
      path,
      [&](const history::ReadAnswer& answer) {
        if (answer.time < since || answer.drill != drill) return;
        const history::StudyPair* pair = index.Find(answer.english, answer.spanish);
        if (pair == nullptr) return;
        const std::size_t direction =
            answer.englishToSpanish ? history::kEnglishToSpanish : history::kSpanishToEnglish;
        ++(answer.right ? outcome.right : outcome.wrong)[direction];
        // A pair missed in both directions, or twice in one, is listed once; a right answer later
        // does not take it off.
        if (!answer.right && missed.insert(pair).second) outcome.missed.push_back(pair);
      },
      counts);
}

std::string OutcomeText(const ReviewOutcome& outcome, bool drill) {
  if (outcome.Answers() == 0) return std::string(Tr("No question was answered.")) + "\n";
  std::string text =
      std::string(drill ? Tr("The drill is over.") : Tr("The review is over.")) + "\n";
  // A direction without any answer gets no line, so a review asked one way shows only that way.
  if (outcome.right[0] + outcome.wrong[0] > 0) {
    text += DirectionLine(Tr("English to Spanish"), outcome.right[0], outcome.wrong[0]);
  }
  if (outcome.right[1] + outcome.wrong[1] > 0) {
    text += DirectionLine(Tr("Spanish to English"), outcome.right[1], outcome.wrong[1]);
  }
  if (outcome.missed.empty()) {
    text += std::string(Tr("Nothing was missed.")) + "\n";
  } else {
    text += std::string(Tr("Missed:")) + "\n";
    TextTable table({{Tr("list"), Align::Right, 0}, {Tr("English")}, {Tr("Spanish")}});
    for (const history::StudyPair* pair : outcome.missed) {
      table.AddRow(
          {std::to_string(pair->list), ReadableText(pair->english), ReadableText(pair->spanish)});
    }
    text += table.Text();
  }
  if (drill) {
    return text + Tr("The drill leaves the schedule as it was: today's misses are due tomorrow.") +
           "\n";
  }
  if (outcome.missed.empty()) return text;
  return text +
         Tr("To drill today's misses once more: lexivanta review --again (they stay due "
            "tomorrow whatever the drill shows).") +
         "\n";
}

int PlanDrill(const std::string& path, const Study& study, history::LocalDay today,
              std::vector<history::PlannedPair>& plan) {
  const StudyPairIndex index(study);
  // Per pair of the study (by its place), the directions missed today.
  std::vector<std::array<bool, 2>> missed(study.pairs.size());
  history::ReadCounts counts;
  const int failure = history::ReadHistoryFile(
      path,
      [&](const history::ReadAnswer& answer) {
        // Drill answers are left out, so a second drill on the same day starts from the same
        // misses.
        if (answer.right || answer.drill || history::LocalDayOf(answer.time) != today) return;
        const history::StudyPair* pair = index.Find(answer.english, answer.spanish);
        if (pair == nullptr) return;
        // Find returns a pointer into study.pairs, so the difference is the pair's place.
        missed[static_cast<std::size_t>(pair - study.pairs.data())]
              [answer.englishToSpanish ? history::kEnglishToSpanish : history::kSpanishToEnglish] =
                  true;
      },
      counts);
  if (failure != 0) return failure;
  std::set<std::size_t> taken;
  for (std::size_t place = 0; place < study.pairs.size(); ++place) {
    const auto [toSpanish, toEnglish] = missed[place];
    if (!toSpanish && !toEnglish) continue;
    const history::StudyPair& pair = study.pairs[place];
    // Misses beyond the limit are left out, in the order of the lists.
    if (plan.size() == history::kMostReviewPairs) break;
    plan.push_back({pair.english, pair.spanish, pair.list, toSpanish, toEnglish});
    taken.insert(pair.book);
  }
  // With no miss the plan must stay empty, as that tells the caller there is nothing to drill. The
  // taken entries let TopUp know which pairs are already in.
  if (!plan.empty()) history::TopUp(plan, study.pairs, taken);
  return 0;
}

void DrillHistory::Record(const history::AnswerLine& answer) {
  // Without a history to keep them in, the answers are dropped.
  if (kept_ == nullptr) return;
  history::AnswerLine marked = answer;
  marked.drill = true;
  kept_->Record(marked);
}

}  // namespace lexi::cli

#pragma once
// What a review left in the answer history, read back once it has ended:
// how it went (right and wrong per direction, the pairs missed) and, for
// `review --again`, the day's misses to drill once more. A drill's answers
// are recorded marked (the history's "drill" column) through DrillHistory,
// so they never move a pair: the misses stay due tomorrow whatever the
// drill shows.

#include <string>
#include <unordered_map>
#include <vector>

#include "history/answer_history.h"
#include "history/review_plan.h"
#include "progress/study_lists.h"

namespace lexi::cli {

// The study's pairs found by their UTF-8 texts, as the history holds them.
class StudyPairIndex {
 public:
  explicit StudyPairIndex(const Study& study);
  // The pair's first place in the study; nothing for a pair of no list.
  const history::StudyPair* Find(std::string_view english, std::string_view spanish) const;

 private:
  std::unordered_map<std::string, const history::StudyPair*> places_;
};

struct ReviewOutcome {
  std::array<long, 2> right{};  // per history::Direction
  std::array<long, 2> wrong{};
  std::vector<const history::StudyPair*> missed;  // each once, in the order missed
  long Answers() const { return right[0] + right[1] + wrong[0] + wrong[1]; }
};

// The answers to the study's pairs given at or after `since`: the drill's
// when `drill`, else the ordinary ones. Returns 0 or the errno of a history
// that cannot be read.
int ReadReviewOutcome(const std::string& path, const Study& study, history::UnixTime since,
                      bool drill, ReviewOutcome& outcome);

// The lines said when the review (or the drill) has ended.
std::string OutcomeText(const ReviewOutcome& outcome, bool drill);

// The pairs answered wrong on `today` outside a drill, each asked in the
// directions it was missed in, topped up with other pairs for the choices;
// empty when none was missed. Returns 0 or the errno of a history that
// cannot be read.
int PlanDrill(const std::string& path, const Study& study, history::LocalDay today,
              std::vector<history::PlannedPair>& plan);

// Records every answer it is given in `kept` marked as a drill's.
class DrillHistory : public history::AnswerHistory {
 public:
  explicit DrillHistory(history::AnswerHistory* kept) : kept_(kept) {}
  void Record(const history::AnswerLine& answer) override;

 private:
  history::AnswerHistory* kept_;
};

}  // namespace lexi::cli

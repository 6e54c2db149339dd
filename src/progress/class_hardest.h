#pragma once
// `lexivanta progress --class DIR --hardest`: the pairs a class missed most
// over the last 30 days, at most 20: wrong answers of every learner added
// up, then the number of learners who missed the pair, then its wrong
// answers of all time.

#include <vector>

#include "cli/app/command.h"
#include "progress/class_histories.h"
#include "progress/pair_rows.h"

namespace lexi::cli {

struct ClassTrouble {
  const PairRow* row = nullptr;
  long recentWrong = 0;
  long learners = 0;  // who missed it over the 30 days
  long wrong = 0;
};

// The pairs of `rows` some learner missed over the last 30 days, most
// missed first (then by more learners, then more wrong answers of all
// time; ties in the rows' order), at most `count`. Learners whose history
// could not be read count for nothing.
std::vector<ClassTrouble> MostMissed(const std::vector<PairRow>& rows,
                                     const std::vector<LearnerFigures>& learners,
                                     std::size_t count);

void WriteHardestPairs(CommandContext& context, const Study& study,
                       const std::vector<LearnerFigures>& learners, ProgressFormat format);

}  // namespace lexi::cli

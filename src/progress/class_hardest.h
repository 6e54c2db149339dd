#pragma once
// `lexivanta progress --class DIR --hardest`: the pairs a class missed most
// over the last 30 days, at most 20: wrong answers of every learner added
// up, then the number of learners who missed the pair, then its wrong
// answers of all time.

#include <vector>

#include "cli/app/command.h"
#include "progress/class_histories.h"

namespace lexi::cli {

void WriteHardestPairs(CommandContext& context, const Study& study,
                       const std::vector<LearnerFigures>& learners, ProgressFormat format);

}  // namespace lexi::cli

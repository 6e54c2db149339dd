#pragma once
// The order in which a learner's sheet asks the pairs of a range: the pairs
// the learner's history finds due, most overdue first (as a review would
// ask them), then the others hardest first; pairs that rank alike in the
// order `random` shuffles them into.

#include <string>
#include <vector>

#include "cli/app/command.h"
#include "console/random.h"
#include "history/schedule.h"
#include "state/test_record.h"

namespace lexi::cli {

struct LearnerOrder {
  std::string learner;     // the history file's name without ".tsv"
  std::vector<int> slots;  // every slot of the test tables, in asking order
};

// One order for each learner's history file in `classPath` (the files
// `progress --class` reads), in the files' name order, for the pairs loaded
// in `loaded`, judged at `now`. A history that cannot be read is warned of and gives the
// shuffled order; damaged lines are warned of. Fails when the folder cannot
// be read or holds no history.
std::vector<LearnerOrder> ClassOrders(CommandContext& context, const TestRecord& loaded,
                                      const std::string& classPath, history::UnixTime now,
                                      RandomGenerator& random);

}  // namespace lexi::cli

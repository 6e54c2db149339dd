#pragma once
// The full-screen program started in a review of what is due.

#include <vector>

#include "history/review_plan.h"
#include "shell/screen.h"

namespace lexi {
class Program;
}

namespace lexi::history {

// Prepares the program as start-up, the title screen's Enter, main menu
// choice 1 and the test menu's new test would have, loads the planned pairs
// as the test (as the list range would have loaded them) and makes each
// direction's review entries the pairs planned in that direction; returns
// the test type menu, from which the review runs as a review of missed
// pairs does. `plan` is not empty.
Screen EnterPlannedReview(Program& p, const std::vector<PlannedPair>& plan);

}  // namespace lexi::history

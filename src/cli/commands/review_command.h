#pragma once
// `lexivanta review [FIRST [LAST]] [--new=N | --again]`: the pairs of the
// lists that the answer history says are due, asked in the full-screen
// program's review, and what it showed once it has ended.

#include <string>

#include "cli/app/command.h"
#include "progress/study_lists.h"
#include "history/history_line.h"

namespace lexi::cli {

struct ReviewRequest {
  ListRange range;
  std::size_t newPairs = 0;
  bool again = false;  // drill today's misses instead
};

// Gathers what is due at `now` (plus at most `newPairs` pairs never answered)
// and starts the full-screen program in its review; with nothing to ask,
// one line saying when the next pair is due, and exit status 0. Once the
// review has ended, says what it asked and how it went. With `again`, the
// pairs missed today instead, in a drill whose answers move no pair.
int ReviewCommand(CommandContext& context, const ReviewRequest& request, history::UnixTime now);

// The one line said when nothing is due (without its line end).
std::string NothingDueText(const Study& study, history::LocalDay today);

CommandDefinition DefineReviewCommand(CLI::App& app);

}  // namespace lexi::cli

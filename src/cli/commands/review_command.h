#pragma once
// `lexivanta review [FIRST [LAST]] [--new=N]`: the pairs of the lists that
// the answer history says are due, asked in the full-screen program's review.

#include <string>

#include "cli/app/command.h"
#include "progress/study_lists.h"
#include "history/history_line.h"

namespace lexi::cli {

// Gathers what is due at `now` (plus at most `newPairs` pairs never answered)
// and starts the full-screen program in its review; with nothing to ask,
// one line saying when the next pair is due, and exit status 0.
int ReviewCommand(CommandContext& context, const ListRange& range, std::size_t newPairs,
                  history::UnixTime now);

// The one line said when nothing is due (without its line end).
std::string NothingDueText(const Study& study, history::LocalDay today);

// Reads the learner's own history into the study: warns of damaged lines,
// fails when it cannot be read. Nothing is read when it is off.
void ApplyOwnHistory(CommandContext& context, Study& study);

CommandDefinition DefineReviewCommand(CLI::App& app);

}  // namespace lexi::cli

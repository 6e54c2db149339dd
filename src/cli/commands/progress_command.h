#pragma once
// `lexivanta progress [FIRST [LAST]] [--pairs] [--format=tsv] [--class DIR]`:
// what the answer history says of each list, of each pair, or of each
// learner of a class.

#include <string>
#include <vector>

#include "cli/app/command.h"
#include "progress/study_lists.h"

namespace lexi::cli {

enum class ProgressFormat { Text, Tsv };

struct ProgressRequest {
  ListRange range;
  bool pairs = false;
  ProgressFormat format = ProgressFormat::Text;
  std::string classFolder;  // empty: the learner's own history
};

// A list's figures (or the total's, over the pairs of every list, each once).
struct ProgressFigures {
  long pairs = 0;
  long seen = 0;     // answered in either direction
  long learned = 0;  // in box 4 or 5 in both directions
  long due = 0;      // due today in either direction
  history::UnixTime lastAnswer = 0;  // 0: never
  long recentAnswers = 0;  // over the last 30 days
  long recentRight = 0;
};

ProgressFigures FiguresOf(const Study& study, const std::vector<std::size_t>& pairs,
                          history::LocalDay today);
// "85%", or "-" with no answer.
std::string RightPercentText(long right, long answers);

int ProgressCommand(CommandContext& context, const ProgressRequest& request,
                    history::UnixTime now);

CommandDefinition DefineProgressCommand(CLI::App& app);

}  // namespace lexi::cli

#pragma once
// `lexivanta progress [FIRST [LAST]] [--pairs] [--forecast] [--format=tsv] [--class DIR]`:
// what the answer history says of each list, of each pair, or of each
// learner of a class.

#include <string>

#include "cli/app/command.h"
#include "progress/progress_figures.h"
#include "progress/study_lists.h"

namespace lexi::cli {

struct ProgressRequest {
  ListRange range;
  bool pairs = false;
  ProgressFormat format = ProgressFormat::Text;
  std::string classFolder;  // empty: the learner's own history
  bool forecast = false;
};

int ProgressCommand(CommandContext& context, const ProgressRequest& request, history::UnixTime now);

CommandDefinition DefineProgressCommand(CLI::App& app);

}  // namespace lexi::cli

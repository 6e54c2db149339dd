#pragma once
// `lexivanta progress [FIRST [LAST]] [--pairs] [--forecast] [--format=tsv]
// [--class DIR [--hardest]] [--to=FILE]`: what the answer history says of
// each list, of each pair, or of each learner of a class; with --to, the
// same as a report in pictures.

#include <string>

#include "cli/app/command.h"
#include "progress/progress_figures.h"
#include "progress/progress_report.h"
#include "progress/study_lists.h"

namespace lexi::cli {

struct ProgressRequest {
  ListRange range;
  bool pairs = false;
  ProgressFormat format = ProgressFormat::Text;
  std::string classFolder;  // empty: the learner's own history
  bool forecast = false;
  bool hardest = false;     // with a class: its hardest pairs
  ReportOutput report;      // the report's file; empty: the tables
};

int ProgressCommand(CommandContext& context, const ProgressRequest& request, history::UnixTime now);

CommandDefinition DefineProgressCommand(CLI::App& app);

}  // namespace lexi::cli

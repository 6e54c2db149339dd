#pragma once
// `lexivanta progress [--class DIR] --to=FILE`: the progress report as a
// PDF, drawn by lexivanta-pdf: the learner's own history, or each history
// of a class's folder with the class's heat map and hardest pairs.

#include <string>

#include "cli/app/command.h"
#include "documents/report.h"
#include "progress/report_data.h"

namespace lexi::cli {

struct ReportOutput {
  std::string to;  // the file, relative to where the command started; "-": standard output
  bool replace = false;
  std::string paper;  // a4 or letter; empty: the user's settings
};

// The report of the learner's own history.
documents::Report OwnReport(CommandContext& context, Study& study,
                            const ReportCalendar& calendar);
// The report of a class: every NAME.tsv of `classFolder`.
documents::Report ClassReport(CommandContext& context, Study& study,
                              const std::string& classFolder, const ReportCalendar& calendar);

// Draws the report and writes it where `output` says. Exit status 0.
int WriteReport(CommandContext& context, const documents::Report& report,
                const ReportOutput& output);

}  // namespace lexi::cli

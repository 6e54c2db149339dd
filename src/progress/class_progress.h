#pragma once
// `lexivanta progress --class DIR`: a class's histories kept in one folder
// (each learner appends to DIR/NAME.tsv only). One row per learner, one
// column per list: right answers over the last 30 days and pairs due today.
// A learner whose file cannot be read is named in the table and in a
// warning.

#include <string>
#include <vector>

#include "cli/app/command.h"
#include "progress/progress_figures.h"

namespace lexi::cli {

// The learners' history files (NAME.tsv) in the class folder `path`,
// sorted; fails when the folder cannot be read.
std::vector<std::string> HistoryFileNames(const std::string& path);
// The learner a history file is of, fit to be shown.
std::string LearnerOf(const std::string& fileName);

int ClassProgress(CommandContext& context, Study& study, const std::string& classFolder,
                  ProgressFormat format, history::LocalDay today);

}  // namespace lexi::cli

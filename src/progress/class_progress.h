#pragma once
// `lexivanta progress --class DIR`: a class's histories kept in one folder
// (each learner appends to DIR/NAME.tsv only). One row per learner, one
// column per list: right answers over the last 30 days and pairs due today.
// A learner whose file cannot be read is named in the table and in a
// warning.

#include <string>

#include "cli/commands/progress_command.h"

namespace lexi::cli {

int ClassProgress(CommandContext& context, Study& study, const std::string& classFolder,
                  ProgressFormat format, history::LocalDay today);

}  // namespace lexi::cli

#pragma once
// `lexivanta progress --class DIR`: a class's histories kept in one folder
// (each learner appends to DIR/NAME.tsv only). One row per learner, in the
// order of the user's language: the last day they answered anything, their
// answers to the lists over the last 30 days, and under each list the right
// answers over those days and the pairs due today; then the class's
// average. The text fits 80 columns: lists that do not fit go to further
// parts, each naming the learners again. With `--hardest`, the pairs the
// class missed most over the 30 days instead. A learner whose file cannot
// be read is named in the table and in a warning.

#include <string>
#include <vector>

#include "cli/app/command.h"
#include "progress/progress_figures.h"

namespace lexi::cli {

inline constexpr std::size_t kTerminalWidth = 80;
inline constexpr std::size_t kHardestPairs = 20;

struct ClassRequest {
  std::string folder;
  ProgressFormat format = ProgressFormat::Text;
  bool hardest = false;
};

// The learners' history files in the class folder `path` (NAME.tsv, in
// any letter case), in the order of the learners' names; fails when the
// folder cannot be read.
std::vector<std::string> HistoryFileNames(const std::string& path);
// The learner a history file belongs to: its name without ".tsv".
std::string LearnerOf(const std::string& fileName);

// Applies the learner's history file `name` of the class folder to
// `study`, warning of damaged lines; 0, or the errno of a file that cannot
// be read (warned of too).
int ApplyLearnerHistory(CommandContext& context, Study& study, const std::string& classPath,
                        const std::string& name);

int ClassProgress(CommandContext& context, const Study& study, const ClassRequest& request,
                  history::LocalDay today);

}  // namespace lexi::cli

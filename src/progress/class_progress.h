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

// The learner a history file (NAME.tsv) is of: NAME, as on disk.
std::string LearnerOf(const std::string& fileName);
// The learners' history files (NAME.tsv) in the class folder `path`, in the
// order of the learners' names; fails when the folder cannot be read.
std::vector<std::string> HistoryFileNames(const std::string& path);

int ClassProgress(CommandContext& context, const Study& study, const ClassRequest& request,
                  history::LocalDay today);

}  // namespace lexi::cli

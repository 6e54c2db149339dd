#pragma once
// The histories of a class (DIR/NAME.tsv, one per learner) read side by
// side: one thread per core, each learner's file read whole by one of them
// into that learner's figures, so a class of long histories takes the time
// of its longest files shared out, not of all of them one after another.

#include <string>
#include <vector>

#include "history/history_reader.h"
#include "progress/progress_figures.h"

namespace lexi::cli {

struct LearnerFigures {
  std::string fileName;  // NAME.tsv, as on disk
  int failure = 0;       // the errno of a file that cannot be read, else 0
  history::ReadCounts counts;
  std::vector<ProgressFigures> lists;  // in the study's list order
  ProgressFigures total;               // every pair once
  // Per pair of the book: this learner's wrong answers over the last 30
  // days, and all of them.
  std::vector<long> recentWrong;
  std::vector<long> wrong;
};

// The figures of a learner whose history `study` has just taken (`failure`:
// the errno of a file that could not be read, else 0).
LearnerFigures FiguresOfLearner(const Study& study, const std::string& fileName, int failure,
                                history::LocalDay today);

// Reads `fileNames` (in `folder`) against the study's pairs, with at most
// `threads` threads (0: as many as the machine has cores). The results
// stand in the order of `fileNames`.
std::vector<LearnerFigures> ReadClassHistories(const Study& study, const std::string& folder,
                                               const std::vector<std::string>& fileNames,
                                               history::LocalDay today, unsigned threads = 0);

}  // namespace lexi::cli
